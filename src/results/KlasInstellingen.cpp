#include "results/KlasInstellingen.h"

#include "results/ResultatenOpslag.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <unistd.h>

namespace {

const QString kBestand = QStringLiteral("taalpit/taalpit.conf");

// Every reason is logged once per process, however often the folder is asked for.
void meldEenmaal(const QString& tekst) {
    static QSet<QString> gemeld;
    if (gemeld.contains(tekst))
        return;
    gemeld.insert(tekst);
    qCWarning(lcResultaten).noquote() << tekst;
}

// A whole number of days, at least 1; anything else keeps the answers, with one log line.
int leesBewaarDagen(const QString& pad, const QString& tekst) {
    bool ok = false;
    const int dagen = tekst.trimmed().toInt(&ok);
    if (ok && dagen >= 1)
        return dagen;
    meldEenmaal(QStringLiteral("%1: bewaar_dagen=%2 is not a number of days; answers are kept").arg(pad, tekst));
    return 0;
}

// [oefenen] woordsoorten=1,5 as codes, ascending and each once; fewer than two valid codes give
// none. QSettings reads "1,5" as a list and "1" as a text.
QList<int> leesSoorten(const QSettings& s, const QString& pad) {
    const QVariant waarde = s.value(QStringLiteral("oefenen/woordsoorten"));
    QStringList delen;
    if (waarde.metaType().id() == QMetaType::QStringList)
        delen = waarde.toStringList();
    else
        delen = waarde.toString().split(u',');
    QList<int> soorten;
    QStringList onbekend;
    for (const QString& deel : delen) {
        const QString code = deel.trimmed();
        if (code.isEmpty())
            continue;
        if (code.size() == 1 && code.at(0) >= u'0' && code.at(0) <= u'9') {
            if (!soorten.contains(code.at(0).digitValue()))
                soorten << code.at(0).digitValue();
        } else {
            onbekend << code;
        }
    }
    std::sort(soorten.begin(), soorten.end());
    const QString tekst = delen.join(u',');
    if (!soorten.isEmpty() && soorten.size() < 2) {
        meldEenmaal(QStringLiteral("%1: [oefenen] woordsoorten=%2 names fewer than two word types (codes 0-9); "
                                   "the drill asks all word types")
                        .arg(pad, tekst));
        return {};
    }
    if (!onbekend.isEmpty())
        meldEenmaal(QStringLiteral("%1: [oefenen] woordsoorten=%2: %3 is not a word type code 0-9%4")
                        .arg(pad, tekst, onbekend.join(QStringLiteral(", ")),
                             soorten.size() >= 2 ? QString() : QStringLiteral("; the drill asks all word types")));
    return soorten.size() >= 2 ? soorten : QList<int>();
}

} // namespace

QString KlasInstellingen::klasBestand(const QString& map) {
    return QDir(map).filePath(QStringLiteral("taalpit.conf"));
}

QStringList KlasInstellingen::standaardBestanden() {
    // standardLocations lists the user's folder first; the machine's are read first.
    QStringList uit;
    const QStringList mappen = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (auto it = mappen.crbegin(); it != mappen.crend(); ++it)
        uit << *it + u'/' + kBestand;
    return uit;
}

KlasInstellingen KlasInstellingen::lees(const QStringList& bestanden) {
    KlasInstellingen uit;
    for (const QString& pad : bestanden) {
        if (!QFileInfo(pad).isFile())
            continue;
        QSettings s(pad, QSettings::IniFormat);
        if (s.status() != QSettings::NoError) {
            meldEenmaal(QStringLiteral("settings file %1 cannot be read").arg(pad));
            continue;
        }
        uit.gelezen << pad;
        if (s.contains(QStringLiteral("klas/map")))
            uit.map = s.value(QStringLiteral("klas/map")).toString().trimmed();
        if (s.contains(QStringLiteral("resultaten/database"))) {
            const QString db = s.value(QStringLiteral("resultaten/database")).toString().trimmed().toLower();
            if (db == u"postgresql")
                uit.database = Database::Postgresql;
            else if (db == u"sqlite")
                uit.database = Database::Sqlite;
            else
                meldEenmaal(QStringLiteral("%1: unknown database \"%2\", results stay in SQLite").arg(pad, db));
        }
        if (s.contains(QStringLiteral("resultaten/service")))
            uit.service = s.value(QStringLiteral("resultaten/service")).toString().trimmed();
        if (s.contains(QStringLiteral("resultaten/bewaar_dagen")))
            uit.bewaarDagen = leesBewaarDagen(pad, s.value(QStringLiteral("resultaten/bewaar_dagen")).toString());
        if (s.contains(QStringLiteral("oefenen/woordsoorten")))
            uit.oefenSoorten = leesSoorten(s, pad);
        if (s.contains(QStringLiteral("muziek/klankbank")))
            uit.klankbank = s.value(QStringLiteral("muziek/klankbank")).toString().trimmed();
        // Never read, never logged: only that it is there.
        for (const QString& sleutel : s.allKeys())
            if (sleutel.contains(QLatin1String("password"), Qt::CaseInsensitive) ||
                sleutel.contains(QLatin1String("wachtwoord"), Qt::CaseInsensitive))
                meldEenmaal(QStringLiteral("%1: key %2 is ignored; a password belongs in ~/.pgpass").arg(pad, sleutel));
    }
    // The class folder's own file: only the practice focus, for every pupil of the class.
    if (!uit.map.isEmpty()) {
        const QString pad = klasBestand(uit.map);
        if (QFileInfo(pad).isFile()) {
            QSettings s(pad, QSettings::IniFormat);
            if (s.status() != QSettings::NoError)
                meldEenmaal(QStringLiteral("settings file %1 cannot be read").arg(pad));
            else if (s.contains(QStringLiteral("oefenen/woordsoorten")))
                uit.oefenSoorten = leesSoorten(s, pad);
        }
    }
    if (uit.database == Database::Postgresql && uit.service.isEmpty()) {
        meldEenmaal(QStringLiteral("database=postgresql without service=; results stay in SQLite"));
        uit.database = Database::Sqlite;
    }
    return uit;
}

bool KlasInstellingen::inKlasMap() const {
    return resultatenMap() != ResultatenOpslag::standaardMap();
}

QString KlasInstellingen::resultatenMap() const {
    if (!map.isEmpty()) {
        const QFileInfo info(map);
        if (!info.isDir())
            meldEenmaal(
                QStringLiteral("class folder %1 does not exist; results stay in the user's data folder").arg(map));
        else if (::access(QFile::encodeName(info.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
            meldEenmaal(
                QStringLiteral("class folder %1 cannot be written; results stay in the user's data folder").arg(map));
        else
            return QDir::cleanPath(info.absoluteFilePath());
    }
    return ResultatenOpslag::standaardMap();
}

QString KlasInstellingen::oefenBestand() const {
    if (inKlasMap())
        return klasBestand(resultatenMap());
    return standaardBestanden().constLast();
}

QList<int> KlasInstellingen::leesOefenSoorten(const QString& bestand) {
    QList<int> uit;
    if (!QFileInfo(bestand).isFile())
        return uit;
    QSettings s(bestand, QSettings::IniFormat);
    // QSettings reads "1,5" as a list of two texts.
    const QVariant waarde = s.value(QStringLiteral("oefenen/woordsoorten"));
    const QString tekst =
        waarde.typeId() == QMetaType::QStringList ? waarde.toStringList().join(u',') : waarde.toString();
    for (const QString& stuk : tekst.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int soort = stuk.trimmed().toInt(&ok);
        if (ok && soort >= 0 && soort <= 9 && !uit.contains(soort))
            uit << soort;
    }
    std::sort(uit.begin(), uit.end());
    return uit;
}

bool KlasInstellingen::schrijfOefenSoorten(const QString& bestand, const QList<int>& soorten, QString* fout) {
    // Edited line by line rather than through QSettings, which would drop a teacher's comments.
    QStringList regels;
    const bool bestond = QFileInfo::exists(bestand);
    if (bestond) {
        QFile oud(bestand);
        if (!oud.open(QIODevice::ReadOnly)) {
            if (fout)
                *fout = oud.errorString();
            return false;
        }
        regels = QString::fromUtf8(oud.readAll()).split(u'\n');
        if (!regels.isEmpty() && regels.constLast().isEmpty())
            regels.removeLast();
        for (QString& r : regels)
            if (r.endsWith(u'\r'))
                r.chop(1);
    }
    QStringList codes;
    QList<int> gesorteerd = soorten;
    std::sort(gesorteerd.begin(), gesorteerd.end());
    for (int s : gesorteerd)
        if (s >= 0 && s <= 9 && !codes.contains(QString::number(s)))
            codes << QString::number(s);
    const QString nieuweRegel = QStringLiteral("woordsoorten=") + codes.join(u',');

    // The section's lines: the key replaced where it stands, or added at the section's end.
    qsizetype sectie = -1, einde = regels.size(), sleutel = -1;
    for (qsizetype i = 0; i < regels.size(); ++i) {
        const QString r = regels.at(i).trimmed();
        if (r.startsWith(u'[')) {
            if (sectie >= 0 && einde == regels.size()) {
                einde = i;
                break;
            }
            if (r.compare(QLatin1String("[oefenen]"), Qt::CaseInsensitive) == 0)
                sectie = i;
        } else if (sectie >= 0 &&
                   r.section(u'=', 0, 0).trimmed().compare(QLatin1String("woordsoorten"), Qt::CaseInsensitive) == 0) {
            sleutel = i;
        }
    }
    if (codes.isEmpty()) {
        if (sleutel >= 0)
            regels.removeAt(sleutel);
    } else if (sleutel >= 0) {
        regels[sleutel] = nieuweRegel;
    } else if (sectie >= 0) {
        // After the section's last line that is not blank.
        qsizetype na = einde;
        while (na > sectie + 1 && regels.at(na - 1).trimmed().isEmpty())
            --na;
        regels.insert(na, nieuweRegel);
    } else {
        if (!regels.isEmpty() && !regels.constLast().trimmed().isEmpty())
            regels << QString();
        regels << QStringLiteral("[oefenen]") << nieuweRegel;
    }

    QDir().mkpath(QFileInfo(bestand).absolutePath());
    QSaveFile uit(bestand);
    const QByteArray bytes = (regels.join(u'\n') + u'\n').toUtf8();
    if (!uit.open(QIODevice::WriteOnly) || uit.write(bytes) != bytes.size() || !uit.commit()) {
        if (fout)
            *fout = uit.errorString();
        return false;
    }
    // Every pupil of the class reads it; nobody else needs to.
    const QString map = QFileInfo(bestand).absolutePath();
    if (!bestond && map != QFileInfo(standaardBestanden().constLast()).absolutePath())
        QFile::setPermissions(bestand, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return true;
}
