/*
 * Finds the results files moved aside in a folder and works out which of them a given user has not
 * yet been told about. Those are recorded as told in a ledger file of "who<TAB>path" lines. nieuw
 * reads the whole ledger, filters the list from bestanden, then rewrites the ledger with the new
 * lines appended. The two text functions turn the paths into the message a pupil or teacher is
 * shown.
 */
#include "results/OpzijMelding.h"

#include "results/ResultatenOpslag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace {

QString standaardBoekhouding() {
    return ResultatenOpslag::standaardMap() + QStringLiteral("/opzij-gemeld.txt");
}

// One path a line, quoted and with the platform's separators.
QString regels(const QStringList& bestanden) {
    QStringList uit;
    for (const QString& b : bestanden)
        uit << QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(b));
    return uit.join(QStringLiteral("\n"));
}

} // namespace

namespace OpzijMelding {

QStringList bestanden(const QString& map) {
    QStringList uit;
    const QString voor = QLatin1String(ResultatenOpslag::bestandsnaam) + QStringLiteral(".kapot-");
    // The time in the name sorts as text; the write-ahead log kept with a file is part of it.
    const QStringList namen = QDir(map).entryList({voor + u'*'}, QDir::Files, QDir::Name);
    for (const QString& naam : namen)
        if (!naam.endsWith(QLatin1String("-wal")))
            uit << QDir(map).absoluteFilePath(naam);
    return uit;
}

QStringList nieuw(const QString& map, const QString& wie, const QString& boekhouding) {
    const QStringList alle = bestanden(map);
    // Without aside files the ledger is neither read nor written.
    if (alle.isEmpty())
        return {};
    const QString pad = boekhouding.isEmpty() ? standaardBoekhouding() : boekhouding;
    QSet<QString> gemeld;
    QByteArray inhoud;
    QFile oud(pad);
    // A ledger that is missing or cannot be opened counts as empty, so every file is new.
    if (oud.open(QIODevice::ReadOnly)) {
        inhoud = oud.readAll();
        for (const QByteArray& regel : inhoud.split('\n'))
            gemeld.insert(QString::fromUtf8(regel));
    }
    QStringList uit;
    for (const QString& b : alle)
        if (!gemeld.contains(wie + u'\t' + b))
            uit << b;
    // Nothing new: the ledger is left untouched.
    if (uit.isEmpty())
        return uit;
    for (const QString& b : uit)
        inhoud += (wie + u'\t' + b).toUtf8() + '\n';
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QSaveFile nieuw(pad);
    // The ledger is replaced whole through QSaveFile. If that fails, only a warning is logged and
    // the files are still returned, so the user is told now and, since nothing was noted, again
    // next time.
    if (!nieuw.open(QIODevice::WriteOnly) || nieuw.write(inhoud) != inhoud.size() || !nieuw.commit())
        qCWarning(lcResultaten).noquote()
            << "cannot note in" << pad << "that" << wie << "was told about a damaged results file";
    return uit;
}

QString tekstVoorLeerling(const QStringList& bestanden) {
    return QStringLiteral("Een bestand met oude antwoorden was kapot. Taalpit heeft het apart gezet, zodat er niets "
                          "weggegooid is:\n\n%1\n\nDe antwoorden die erin stonden, zie je hier niet. Zeg het even "
                          "tegen je juf of meester.")
        .arg(regels(bestanden));
}

QString tekstVoorLeerkracht(const QStringList& bestanden) {
    return QStringLiteral("Het resultatenbestand was beschadigd. Taalpit heeft het opzij gezet en een nieuw bestand "
                          "begonnen:\n\n%1\n\nDe antwoorden uit dat bestand staan niet in dit overzicht. Het "
                          "beschadigde bestand blijft bewaard, zodat het eventueel te herstellen is.")
        .arg(regels(bestanden));
}

} // namespace OpzijMelding
