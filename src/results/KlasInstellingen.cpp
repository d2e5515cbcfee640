#include "results/KlasInstellingen.h"

#include "results/ResultatenOpslag.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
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

} // namespace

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
        // Never read, never logged: only that it is there.
        for (const QString& sleutel : s.allKeys())
            if (sleutel.contains(QLatin1String("password"), Qt::CaseInsensitive) ||
                sleutel.contains(QLatin1String("wachtwoord"), Qt::CaseInsensitive))
                meldEenmaal(QStringLiteral("%1: key %2 is ignored; a password belongs in ~/.pgpass").arg(pad, sleutel));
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
