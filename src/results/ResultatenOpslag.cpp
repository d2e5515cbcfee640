#include "results/ResultatenOpslag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/vfs.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcResultaten, "taalpit.resultaten")

namespace {

std::atomic<int> g_verbindingen{0};

// SQLite's primary result codes for a file that is not, or no longer, a usable database.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteBezet = 5; // SQLITE_BUSY: another program holds the file
constexpr int kSqliteNotADb = 26;
constexpr int kSqliteVol = 13;              // SQLITE_FULL: "database or disk is full"
constexpr int kSqliteVergrendeld = 6;       // SQLITE_LOCKED
constexpr int kSqliteDubbeleSleutel = 1555; // SQLITE_CONSTRAINT_PRIMARYKEY: the row is there already

// Files of the class folder: the class's group reads and writes them, nobody else.
constexpr mode_t kKlasModus = 0660;

// Waiting for another writer is bounded: the drill goes on without the answer rather than wait.
constexpr const char* kVerbindingOpties = "QSQLITE_BUSY_TIMEOUT=250";

// SQLite's primary result code of a Qt SQL error, 0 when there is none.
int sqliteCode(const QSqlError& fout) {
    bool ok = false;
    const int code = fout.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : 0;
}

// The extended result code, which tells a duplicate key from other broken rules.
int sqliteVolledig(const QSqlError& fout) {
    bool ok = false;
    const int code = fout.nativeErrorCode().toInt(&ok);
    return ok ? code : 0;
}

// Whether this process may write the path, as the file system judges it for the user it acts as.
bool magSchrijven(const QString& pad, int wat = W_OK) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(pad).constData(), wat, AT_EACCESS) == 0;
}

QString foutTekst(int fout) {
    return QString::fromLocal8Bit(std::strerror(fout));
}

// Creates the empty file before SQLite opens it, so a private one is never readable by others,
// not even for a moment. A file in a class folder gets mode 0660 whatever the umask (a pupil's
// umask 022 would shut the rest of the class out) and takes the folder's group, so the pupils of
// the class can all write it; SQLite gives its journal files the same mode. An existing file is
// left alone.
bool maakBestand(const QString& pad, ResultatenOpslag::Toegang toegang, QString* reden) {
    const bool klas = toegang == ResultatenOpslag::Toegang::Klas;
    const QByteArray naam = QFile::encodeName(pad);
    const int fd = ::open(naam.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, klas ? kKlasModus : 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            return true;
        *reden = foutTekst(errno);
        return false;
    }
    if (klas) {
        struct stat map {};
        const QByteArray mapNaam = QFile::encodeName(QFileInfo(pad).absolutePath());
        if (::stat(mapNaam.constData(), &map) == 0 && ::fchown(fd, uid_t(-1), map.st_gid) != 0)
            qCInfo(lcResultaten) << "results file keeps its own group:" << foutTekst(errno);
        ::fchmod(fd, kKlasModus);
    } else {
        ::fchmod(fd, 0600);
    }
    ::close(fd);
    return true;
}

// SQLite's write-ahead log needs memory shared between the processes, which a network file
// system does not give; there the store keeps a rollback journal.
bool opNetwerk(const QString& map) {
    struct statfs fs {};
    if (::statfs(QFile::encodeName(map).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and the like)
        return true;
    default:
        return false;
    }
}

// The layout of version 1; the time is milliseconds since 1970 UTC, so it sorts and compares
// as a number; "gekozen" is -1 when no type was chosen.
const char* const kMaakTabel = "CREATE TABLE antwoorden ("
                               " id TEXT PRIMARY KEY NOT NULL,"
                               " tijd INTEGER NOT NULL,"
                               " naam TEXT NOT NULL,"
                               " niveau INTEGER NOT NULL,"
                               " bank TEXT NOT NULL,"
                               " regel INTEGER NOT NULL,"
                               " woord TEXT NOT NULL,"
                               " gevraagd INTEGER NOT NULL,"
                               " gekozen INTEGER NOT NULL,"
                               " goed INTEGER NOT NULL,"
                               " oefenen INTEGER NOT NULL)";
const char* const kMaakIndexen[] = {"CREATE INDEX antwoorden_naam ON antwoorden (naam, tijd)",
                                    "CREATE INDEX antwoorden_tijd ON antwoorden (tijd)"};

// Version 0, the first layout, had no id and no practice flag, kept the time as ISO 8601 text
// and "no choice" as NULL. Its rows get a random UUID (version 4) on the way over.
const char* const kVanVersie0 =
    "INSERT INTO antwoorden (id, tijd, naam, niveau, bank, regel, woord, gevraagd, gekozen, goed, oefenen)"
    " SELECT lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4'"
    "   || substr(lower(hex(randomblob(2))), 2) || '-' || substr('89ab', 1 + abs(random() % 4), 1)"
    "   || substr(lower(hex(randomblob(2))), 2) || '-' || lower(hex(randomblob(6))),"
    " CAST(round((julianday(tijd) - 2440587.5) * 86400000.0) AS INTEGER),"
    " coalesce(naam, ''), coalesce(niveau, 0), coalesce(bank, ''), coalesce(regel, 0), coalesce(woord, ''),"
    " coalesce(gevraagd, 0), coalesce(gekozen, -1), coalesce(goed, 0), 0"
    " FROM antwoorden_v0 WHERE julianday(tijd) IS NOT NULL ORDER BY rowid";

} // namespace

ResultatenOpslag::ResultatenOpslag(const QString& map, Modus modus, Toegang toegang)
    : m_map(map), m_pad(map + u'/' + QLatin1String(bestandsnaam)), m_modus(modus), m_toegang(toegang),
      m_verbinding(QStringLiteral("taalpit-resultaten-%1").arg(++g_verbindingen)) {
    // A report says it in its own words; the drill only logs it.
    if (!open() && modus == Modus::Schrijven)
        qCWarning(lcResultaten).noquote() << "results store" << m_pad << "not usable:" << m_fout;
}

ResultatenOpslag::~ResultatenOpslag() {
    // A last try for the answers kept in memory.
    if (!schrijfWachtrij())
        bewaarWachtrijElders();
    sluit();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_verbinding))
        QSqlDatabase::removeDatabase(m_verbinding);
}

void ResultatenOpslag::bewaarWachtrijElders() {
    // What a class folder still cannot take (a full disk) goes to the pupil's own data folder, where
    // the results also stay when the class folder cannot be written at start. Only what cannot be
    // written anywhere is gone.
    const QString eigen = standaardMap();
    if (m_toegang != Toegang::Klas || m_modus != Modus::Schrijven || QDir::cleanPath(m_map) == QDir::cleanPath(eigen)) {
        qCWarning(lcResultaten).noquote() << m_wachtrij.size() << "answers lost at the end of the session:" << m_fout;
        return;
    }
    qCWarning(lcResultaten).noquote() << m_wachtrij.size() << "answers the class folder could not take (" << m_fout
                                      << ") go to the user's data folder" << eigen;
    ResultatenOpslag eigenOpslag(eigen);
    for (const Antwoord& a : std::as_const(m_wachtrij))
        eigenOpslag.bewaar(a);
}

QString ResultatenOpslag::standaardMap() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void ResultatenOpslag::onthoudFout(const QString& wat, const QString& reden) {
    m_fout = reden.isEmpty() ? wat : wat + QStringLiteral(": ") + reden;
}

bool ResultatenOpslag::voerUit(const QString& sql) {
    QSqlQuery q(m_db);
    if (q.exec(sql))
        return true;
    m_laatsteCode = sqliteCode(q.lastError());
    onthoudFout(sql.section(u' ', 0, 1), q.lastError().text());
    return false;
}

bool ResultatenOpslag::isKapot() const {
    return m_laatsteCode == kSqliteNotADb || m_laatsteCode == kSqliteCorrupt;
}

bool ResultatenOpslag::open() {
    m_open = false;
    m_laatsteCode = 0;
    m_laatsteVolledig = 0;
    m_nieuwer = false;
    if (m_map.isEmpty()) {
        onthoudFout(QStringLiteral("no folder for the results"), QString());
        return false;
    }
    if (m_modus == Modus::Schrijven) {
        if (!QDir().mkpath(m_map)) {
            onthoudFout(QStringLiteral("cannot create folder ") + m_map, QString());
            return false;
        }
        QString reden;
        if (!maakBestand(m_pad, m_toegang, &reden)) {
            onthoudFout(QStringLiteral("cannot create ") + m_pad, reden);
            return false;
        }
        zetModus();
    } else if (!QFileInfo(m_pad).isFile()) {
        onthoudFout(QStringLiteral("no results file ") + m_pad, QString());
        return false;
    }

    if (verbind())
        return m_open = true;
    if (m_modus == Modus::Schrijven && isKapot()) {
        sluit();
        QString reden;
        if (zetOpzij() && maakBestand(m_pad, m_toegang, &reden) && verbind())
            return m_open = true;
        if (!reden.isEmpty())
            onthoudFout(QStringLiteral("cannot create ") + m_pad, reden);
    }
    sluit();
    return false;
}

bool ResultatenOpslag::verbind() {
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_verbinding);
    m_db.setDatabaseName(m_pad);
    // A class folder is shared: wait a little longer there for another pupil's write.
    m_db.setConnectOptions(m_toegang == Toegang::Klas ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000")
                                                      : QLatin1String(kVerbindingOpties));
    if (!m_db.open()) {
        onthoudFout(QStringLiteral("cannot open ") + m_pad, m_db.lastError().text());
        return false;
    }
    // The first statement reads the file's header, so a file that is no database shows here.
    // With WAL and synchronous=NORMAL a commit does not wait for the disk; a power cut can lose
    // the last answers but never damages the file.
    // A report only reads, and may read a file it cannot write.
    const QString journaal = opNetwerk(m_map) ? QStringLiteral("DELETE") : QStringLiteral("WAL");
    if (m_modus == Modus::Schrijven) {
        // Switching the journal needs the file to itself: pupils of a class who open a new store
        // at the same moment take turns (SQLite does not wait for this by itself).
        bool gezet = voerUit(QStringLiteral("PRAGMA journal_mode=") + journaal);
        for (int poging = 0; !gezet && (m_laatsteCode & 0xff) == kSqliteBezet && poging < 40; ++poging) {
            QThread::msleep(static_cast<unsigned long>(5 + QRandomGenerator::global()->bounded(20)));
            gezet = voerUit(QStringLiteral("PRAGMA journal_mode=") + journaal);
        }
        if (!gezet || !voerUit(QStringLiteral("PRAGMA synchronous=NORMAL")))
            return false;
    }

    QSqlQuery versie(m_db);
    if (!versie.exec(QStringLiteral("PRAGMA user_version")) || !versie.next()) {
        onthoudFout(QStringLiteral("cannot read the schema version"), versie.lastError().text());
        return false;
    }
    const int van = versie.value(0).toInt();
    versie.finish();
    if (van > schemaVersie) {
        m_nieuwer = true;
        onthoudFout(
            QStringLiteral("the file has schema version %1, newer than this program's %2").arg(van).arg(schemaVersie),
            QString());
        return false;
    }
    if (van < schemaVersie && !migreer(van))
        return false;

    m_invoegen = std::make_unique<QSqlQuery>(m_db);
    if (!m_invoegen->prepare(QStringLiteral("INSERT INTO antwoorden (%1) VALUES (%2)")
                                 .arg(QLatin1String(kolommen), QLatin1String(kolomPlaatsen)))) {
        onthoudFout(QStringLiteral("cannot prepare the insert"), m_invoegen->lastError().text());
        return false;
    }
    m_fout.clear();
    return true;
}

bool ResultatenOpslag::migreer(int van) {
    // All steps in one transaction: a failed step leaves the file as it was. It takes the write
    // lock at once, so pupils of a class who start together wait for each other here instead of
    // failing; whoever comes second finds the work done.
    if (!voerUit(QStringLiteral("BEGIN IMMEDIATE"))) {
        onthoudFout(QStringLiteral("cannot begin the migration"), m_fout);
        return false;
    }
    {
        QSqlQuery nu(m_db);
        if (nu.exec(QStringLiteral("PRAGMA user_version")) && nu.next())
            van = nu.value(0).toInt();
    }
    if (van >= schemaVersie)
        return voerUit(QStringLiteral("COMMIT"));
    bool ok = true;
    bool oudeRijen = van > 0;
    if (van == 0) {
        QSqlQuery bestaat(m_db);
        const bool oudeTabel =
            bestaat.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'antwoorden'")) &&
            bestaat.next();
        bestaat.finish();
        oudeRijen = oudeTabel;
        if (oudeTabel)
            ok = voerUit(QStringLiteral("ALTER TABLE antwoorden RENAME TO antwoorden_v0"));
        ok = ok && voerUit(QLatin1String(kMaakTabel));
        for (const char* index : kMaakIndexen)
            ok = ok && voerUit(QLatin1String(index));
        if (oudeTabel)
            ok = ok && voerUit(QLatin1String(kVanVersie0)) && voerUit(QStringLiteral("DROP TABLE antwoorden_v0"));
    }
    // Version 2 keeps which answers have reached the school server; the index holds only those
    // that have not, so finding them stays quick however long the store grows.
    if (van < 2) {
        ok = ok && voerUit(QStringLiteral("ALTER TABLE antwoorden ADD COLUMN verzonden INTEGER NOT NULL DEFAULT 0")) &&
             voerUit(
                 QStringLiteral("CREATE INDEX antwoorden_te_verzenden ON antwoorden (verzonden) WHERE verzonden = 0"));
    }
    if (van < 3)
        ok = ok && migreerNaar3();
    // Later layouts add their step here: if (van < 4) ...
    ok = ok && voerUit(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersie));
    if (!ok || !voerUit(QStringLiteral("COMMIT"))) {
        if (ok)
            onthoudFout(QStringLiteral("cannot commit the migration"), m_fout);
        voerUit(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (oudeRijen)
        qCInfo(lcResultaten) << "results store migrated from schema version" << van << "to" << schemaVersie;
    return true;
}

void ResultatenOpslag::sluit() {
    m_invoegen.reset();
    if (m_db.isValid())
        m_db.close();
    m_open = false;
}

bool ResultatenOpslag::zetOpzij() {
    const QString stempel = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString doel = m_pad + QStringLiteral(".kapot-") + stempel;
    for (int n = 2; QFileInfo::exists(doel); ++n)
        doel = m_pad + QStringLiteral(".kapot-") + stempel + u'-' + QString::number(n);
    if (!QFile::rename(m_pad, doel)) {
        onthoudFout(QStringLiteral("damaged file cannot be moved aside"), m_fout);
        return false;
    }
    // The write-ahead log belongs to the damaged file; the shared-memory index is rebuilt.
    if (QFileInfo::exists(m_pad + QStringLiteral("-wal")))
        QFile::rename(m_pad + QStringLiteral("-wal"), doel + QStringLiteral("-wal"));
    QFile::remove(m_pad + QStringLiteral("-shm"));
    qCWarning(lcResultaten).noquote() << "damaged results file moved aside to" << doel << "(" + m_fout + ")";
    return true;
}

bool ResultatenOpslag::schrijfRij(const Antwoord& a) {
    if (!m_db.transaction()) {
        m_laatsteCode = sqliteCode(m_db.lastError());
        m_laatsteVolledig = sqliteVolledig(m_db.lastError());
        onthoudFout(QStringLiteral("cannot begin a transaction"), m_db.lastError().text());
        return false;
    }
    QSqlQuery& q = *m_invoegen;
    q.bindValue(0, a.id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : a.id);
    q.bindValue(1, a.tijd.isValid() ? a.tijd.toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch());
    q.bindValue(2, a.naam);
    q.bindValue(3, a.niveau);
    q.bindValue(4, a.bank);
    q.bindValue(5, a.regel);
    q.bindValue(6, a.woord);
    q.bindValue(7, a.gevraagd);
    q.bindValue(8, a.gekozen);
    q.bindValue(9, a.goed ? 1 : 0);
    q.bindValue(10, a.oefenen ? 1 : 0);
    q.bindValue(11, tekstVeld(a.zin));
    q.bindValue(12, focusTekst(a.focus));
    const bool ingevoegd = q.exec();
    QSqlError fout = q.lastError();
    q.finish();
    if (ingevoegd) {
        if (m_db.commit())
            return true;
        fout = m_db.lastError();
    }
    m_laatsteCode = sqliteCode(fout);
    m_laatsteVolledig = sqliteVolledig(fout);
    onthoudFout(ingevoegd ? QStringLiteral("cannot commit") : QStringLiteral("cannot insert"), fout.text());
    m_db.rollback();
    return false;
}

bool ResultatenOpslag::schrijfEen(const Antwoord& antwoord) {
    if (schrijfRij(antwoord))
        return true;
    // Written before by a commit that reported a failure all the same: nothing is counted twice.
    if (m_laatsteVolledig == kSqliteDubbeleSleutel)
        return true;
    // A file damaged while the program ran is moved aside too, and the answer goes to the new one.
    if (m_modus == Modus::Schrijven && isKapot()) {
        sluit();
        const QString reden = m_fout;
        if (zetOpzij() && open() && schrijfRij(antwoord))
            return true;
        if (m_fout.isEmpty())
            m_fout = reden;
    }
    return false;
}

bool ResultatenOpslag::schrijfWachtrij() {
    if (m_wachtrij.isEmpty())
        return true;
    // SQLite keeps a file it could only open read-only that way: a new connection sees whether
    // it may be written again. Until then the open one still serves for reading.
    if (m_open && m_heropen)
        sluit();
    m_heropen = false;
    if (!m_open && !open()) {
        m_probleem = bepaalProbleem();
        return false;
    }
    while (!m_wachtrij.isEmpty()) {
        if (!schrijfEen(m_wachtrij.first())) {
            m_probleem = bepaalProbleem();
            m_heropen = m_probleem != Probleem::Bezet && m_probleem != Probleem::SchijfVol;
            return false;
        }
        m_wachtrij.removeFirst();
    }
    m_probleem = Probleem::Geen;
    return true;
}

bool ResultatenOpslag::bewaar(const Antwoord& antwoord) {
    // Id and time are fixed now, so an answer that waits keeps the moment it was given and is
    // never counted twice.
    Antwoord a = antwoord;
    if (a.id.isEmpty())
        a.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!a.tijd.isValid())
        a.tijd = QDateTime::currentDateTimeUtc();
    m_wachtrij.append(a);
    if (schrijfWachtrij())
        return true;
    qCWarning(lcResultaten).noquote() << "answer not stored, kept in memory (" << m_wachtrij.size() << "waiting) for"
                                      << m_pad + QStringLiteral(":") << m_fout;
    return false;
}

ResultatenOpslag::Probleem ResultatenOpslag::bepaalProbleem() const {
    if (m_nieuwer)
        return Probleem::Nieuwer;
    const QFileInfo bestand(m_pad);
    const QFileInfo map(m_map);
    if (bestand.isDir() || (map.exists() && !map.isDir()))
        return Probleem::InDeWeg;
    for (QString boven = map.absolutePath(); !map.exists() && !boven.isEmpty() && boven != u"/";
         boven = QFileInfo(boven).absolutePath())
        if (QFileInfo(boven).exists()) {
            if (!QFileInfo(boven).isDir())
                return Probleem::InDeWeg;
            break;
        }
    if (m_laatsteCode == kSqliteVol)
        return Probleem::SchijfVol;
    if (m_laatsteCode == kSqliteBezet || m_laatsteCode == kSqliteVergrendeld)
        return Probleem::Bezet;
    if (isKapot())
        return Probleem::Kapot;
    if (bestand.exists() ? !magSchrijven(m_pad) : !magSchrijven(m_map, W_OK | X_OK))
        return Probleem::AlleenLezen;
    // SQLite writes its journal beside the file; a read-only folder stops it too.
    if (map.isDir() && !magSchrijven(m_map, W_OK | X_OK))
        return Probleem::AlleenLezen;
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(map.isDir() ? m_map : map.absolutePath()).constData(), &fs) == 0 &&
        static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < 64ULL * 1024)
        return Probleem::SchijfVol;
    return Probleem::Anders;
}

QString ResultatenOpslag::redenVoorLeerling(Probleem probleem) {
    switch (probleem) {
    case Probleem::Geen:
        return {};
    case Probleem::SchijfVol:
        return QStringLiteral("de computer heeft geen plek meer om ze op te slaan");
    case Probleem::AlleenLezen:
        return QStringLiteral("Taalpit mag het bestand met de antwoorden niet veranderen");
    case Probleem::InDeWeg:
        return QStringLiteral("er staat iets anders op de plek waar Taalpit de antwoorden bewaart");
    case Probleem::Nieuwer:
        return QStringLiteral("het bestand met de antwoorden komt van een nieuwere Taalpit");
    case Probleem::Kapot:
        return QStringLiteral("het bestand met de antwoorden is kapot");
    case Probleem::Bezet:
        return QStringLiteral("een andere computer houdt het bestand met de antwoorden te lang vast");
    case Probleem::Anders:
        break;
    }
    return QStringLiteral("er ging iets mis met het bestand met de antwoorden");
}

void ResultatenOpslag::zetModus() const {
    // A file this pupil made earlier under a stricter rule is opened up to the class again;
    // files of other pupils are theirs to mend.
    if (m_toegang != Toegang::Klas)
        return;
    for (const char* achter : {"", "-wal", "-shm", "-journal"}) {
        const QByteArray naam = QFile::encodeName(m_pad + QLatin1String(achter));
        struct stat st {};
        if (::stat(naam.constData(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0777) != kKlasModus &&
            ::chmod(naam.constData(), kKlasModus) != 0)
            qCInfo(lcResultaten) << "cannot open" << naam << "to the class:" << foutTekst(errno);
    }
}

ResultatenOpslag::PerSoort ResultatenOpslag::perSoort(const QString& naam, const QDateTime& sinds) const {
    return m_open ? vraagPerSoort(m_db, naam, sinds) : PerSoort{};
}

QList<ResultatenOpslag::Verwisseling> ResultatenOpslag::verwisselingen(const QString& naam, int hoeveel) const {
    return m_open ? vraagVerwisselingen(m_db, "rowid", naam, hoeveel) : QList<Verwisseling>{};
}

QList<ResultatenOpslag::Regel> ResultatenOpslag::foutRegels(const QString& naam, int niveau) const {
    return m_open ? vraagFoutRegels(m_db, "rowid", naam, niveau) : QList<Regel>{};
}

QList<ResultatenOpslag::Leerling> ResultatenOpslag::overzicht(const QDateTime& sinds) const {
    return m_open ? vraagOverzicht(m_db, sinds) : QList<Leerling>{};
}

QList<Antwoord> ResultatenOpslag::teVerzenden(int hoeveel) const {
    QList<Antwoord> uit;
    if (!m_open)
        return uit;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM antwoorden WHERE verzonden = 0 ORDER BY rowid LIMIT ?")
                  .arg(QLatin1String(kolommen)));
    q.addBindValue(hoeveel);
    if (!q.exec())
        qCWarning(lcResultaten).noquote() << "cannot read the answers to send:" << q.lastError().text();
    while (q.next())
        uit.append(leesAntwoord(q));
    return uit;
}

int ResultatenOpslag::aantalTeVerzenden() const {
    if (!m_open)
        return 0;
    QSqlQuery q(m_db);
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM antwoorden WHERE verzonden = 0")) && q.next()
               ? q.value(0).toInt()
               : 0;
}

bool ResultatenOpslag::markeerVerzonden(const QStringList& ids) {
    if (ids.isEmpty())
        return true;
    if (!m_open || !m_db.transaction())
        return false;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("UPDATE antwoorden SET verzonden = 1 WHERE id = ?"));
    for (const QString& id : ids) {
        q.bindValue(0, id);
        if (!q.exec()) {
            qCWarning(lcResultaten).noquote() << "cannot mark answers as sent:" << q.lastError().text();
            q.finish();
            m_db.rollback();
            return false;
        }
    }
    q.finish();
    return m_db.commit() || (m_db.rollback(), false);
}

QList<Antwoord> ResultatenOpslag::antwoorden(const QDateTime& sinds) const {
    return m_open ? vraagAntwoorden(m_db, "rowid", sinds) : QList<Antwoord>{};
}

// Version 3 keeps the sentence as it was shown (a teacher may edit the bank later) and the word
// types of the focus the drill was set to ("1,5"; empty without).
bool ResultatenOpslag::migreerNaar3() {
    return voerUit(QStringLiteral("ALTER TABLE antwoorden ADD COLUMN zin TEXT NOT NULL DEFAULT ''")) &&
           voerUit(QStringLiteral("ALTER TABLE antwoorden ADD COLUMN focus TEXT NOT NULL DEFAULT ''"));
}

QList<Antwoord> ResultatenOpslag::antwoordenVan(const QString& naam, const QDateTime& sinds) const {
    return m_open ? vraagAntwoordenVan(m_db, "rowid", naam, sinds) : QList<Antwoord>{};
}

int ResultatenOpslag::wis(const std::function<int()>& wisRijen) {
    if (!m_open && !open())
        return -1;
    // Deleted rows are overwritten in the file, and the write-ahead log is emptied, so a removed
    // pupil cannot be read back from the bytes on disk.
    voerUit(QStringLiteral("PRAGMA secure_delete = ON"));
    if (!m_db.transaction())
        return -1;
    const int aantal = wisRijen();
    if (aantal < 0 || !m_db.commit()) {
        m_db.rollback();
        return -1;
    }
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return aantal;
}

int ResultatenOpslag::vergeet(const QString& naam) {
    return wis([&] { return wisLeerling(m_db, naam); });
}

int ResultatenOpslag::wisOuderDan(const QDateTime& grens) {
    return wis([&] { return wisVoor(m_db, grens); });
}
