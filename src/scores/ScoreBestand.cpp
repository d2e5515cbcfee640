#include "scores/ScoreBestand.h"

#include "platform/Inhoud.h"
#include "platform/Logboek.h"
#include "scores/TopTien.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Ten records are a few hundred bytes; a larger file is damaged and only its start is read.
constexpr qint64 kMaxGrootte = 1 << 20;

void meld(QString* fout, const QString& tekst) {
    qCWarning(lcScores).noquote() << tekst;
    if (fout)
        *fout = tekst;
}

QString padIn(const QString& map) {
    return map + u'/' + QLatin1String(ScoreBestand::bestandsnaam);
}

int leesBestand(const QString& pad, TopTien& tabel, QString* fout) {
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) {
        meld(fout, QStringLiteral("De scores in \"%1\" kunnen niet worden gelezen (%2).")
                       .arg(QDir::toNativeSeparators(pad), bestand.errorString()));
        return 0;
    }
    if (bestand.size() > kMaxGrootte)
        qCWarning(lcScores) << "Score file" << pad << "is" << bestand.size() << "bytes; reading only the start";
    QByteArray bytes = bestand.read(kMaxGrootte);
    // An editor may have put a UTF-8 byte-order mark in front; it is not part of the first name.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bestand.error() != QFileDevice::NoError) {
        meld(fout, QStringLiteral("De scores in \"%1\" kunnen niet worden gelezen (%2).")
                       .arg(QDir::toNativeSeparators(pad), bestand.errorString()));
        return 0;
    }
    return tabel.leesRecords(bytes);
}

// A kill during the atomic replace can leave its temporary file ("scores1.dat.XXXXXX") behind;
// those older than a minute belong to no running write.
void ruimOudeTijdelijkeOp(const QString& doel) {
    const QFileInfo info(doel);
    QDir map = info.absoluteDir();
    const QString voor = info.fileName() + u'.';
    const QDateTime grens = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList lijst = map.entryInfoList({voor + QStringLiteral("??????")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& f : lijst)
        if (f.fileName().size() == voor.size() + 6 && f.lastModified().toUTC() < grens)
            QFile::remove(f.absoluteFilePath());
}

// Fewer free bytes than this in the folder's file system count as a full disk.
constexpr unsigned long long kBijnaVol = 64 * 1024;

bool schijfVol(const QString& map, int fout) {
    if (fout == ENOSPC || fout == EDQUOT || fout == EFBIG)
        return true;
    struct statvfs fs {};
    return ::statvfs(QFile::encodeName(map).constData(), &fs) == 0 &&
           static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < kBijnaVol;
}

// Why the file cannot be written, in words a teacher understands; `fout` is the errno of the
// step that failed (0 when not known).
QString waaromNiet(const QString& doel, const QString& systeem, int fout) {
    const QFileInfo info(doel);
    if (info.isDir())
        return QStringLiteral("er staat een map met die naam");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("alleen-lezen");
    const QFileInfo map(info.absolutePath());
    if (!map.isWritable())
        return QStringLiteral("de map is alleen-lezen");
    if (schijfVol(info.absolutePath(), fout))
        return QStringLiteral("de schijf is vol");
    return QStringLiteral("schrijven mislukt (%1)").arg(systeem);
}

// Files made in a class folder are for the class's group to read and write, whatever the
// pupil's umask, and for nobody else.
constexpr mode_t kKlasModus = 0660;

} // namespace

namespace ScoreBestand {

QString pad() {
    const QString map = Inhoud::scoreMap();
    return map.isEmpty() ? QString() : padIn(map);
}

int lees(TopTien& tabel, QString* fout) {
    const QString hier = pad();
    if (!hier.isEmpty() && QFileInfo::exists(hier))
        return leesBestand(hier, tabel, fout);
    // An installed program starts from the table shipped with it until the pupil's own exists.
    const QString meegeleverd = padIn(Inhoud::wortel() + QStringLiteral("/Data"));
    if (QFileInfo::exists(meegeleverd))
        return leesBestand(meegeleverd, tabel, fout);
    return 0;
}

bool schrijf(const TopTien& tabel, QString* fout) {
    const QString doel = pad();
    if (doel.isEmpty()) {
        meld(fout, QStringLiteral("Er is geen map gevonden om de scores in te bewaren."));
        return false;
    }
    const QString map = QFileInfo(doel).absolutePath();
    if (!QDir().mkpath(map)) {
        meld(
            fout,
            QStringLiteral("De map \"%1\" voor de scores kan niet worden gemaakt.").arg(QDir::toNativeSeparators(map)));
        return false;
    }
    ruimOudeTijdelijkeOp(doel);
    // Every step is checked, and the old file is only replaced when the new one is whole on the
    // disk: QSaveFile itself renames a file whose last buffered write failed (a full disk
    // would leave an empty table). Unbuffered, each write reaches the file at once.
    QSaveFile bestand(doel);
    const QByteArray bytes = tabel.naarBytes();
    int systeemFout = 0;
    QString systeemTekst;
    const auto mislukt = [&] {
        systeemFout = errno;
        systeemTekst = bestand.errorString();
        if (systeemTekst.isEmpty() && systeemFout != 0)
            systeemTekst = QString::fromLocal8Bit(std::strerror(systeemFout));
        bestand.cancelWriting();
        return false;
    };
    const bool gelukt = [&] {
        if (!bestand.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return mislukt();
        if (Inhoud::isKlasMap(map) && ::fchmod(bestand.handle(), kKlasModus) != 0)
            return mislukt();
        errno = 0;
        if (bestand.write(bytes) != bytes.size() || !bestand.flush() || bestand.error() != QFileDevice::NoError)
            return mislukt();
        if (::fsync(bestand.handle()) != 0)
            return mislukt();
        errno = 0;
        if (!bestand.commit()) {
            systeemFout = errno;
            systeemTekst = bestand.errorString();
            return false;
        }
        return true;
    }();
    if (!gelukt) {
        meld(fout, QStringLiteral("De scores kunnen niet bewaard worden in %1: %2.")
                       .arg(QDir::toNativeSeparators(doel), waaromNiet(doel, systeemTekst, systeemFout)));
        return false;
    }
    return true;
}

Slot::Slot(int wachtMs) {
    const QString doel = pad();
    if (doel.isEmpty())
        return;
    QDir().mkpath(QFileInfo(doel).absolutePath());
    m_slot = std::make_unique<QLockFile>(doel + QStringLiteral(".lock"));
    m_slot->setStaleLockTime(10000);
    // Short, slightly uneven tries: QLockFile's own wait doubles its pauses, so with a class
    // answering at once a waiting pupil would keep losing to newcomers.
    QElapsedTimer klok;
    klok.start();
    for (;;) {
        if (m_slot->tryLock(0)) {
            // Another pupil of the class may have to take over a lock file left by a crash.
            if (Inhoud::isKlasMap(QFileInfo(doel).absolutePath()))
                ::chmod(QFile::encodeName(doel + QStringLiteral(".lock")).constData(), kKlasModus);
            return;
        }
        if (m_slot->error() != QLockFile::LockFailedError || klok.elapsed() >= wachtMs)
            break;
        QThread::msleep(static_cast<unsigned long>(2 + QRandomGenerator::global()->bounded(8)));
    }
    if (m_slot->error() == QLockFile::LockFailedError) {
        m_vast = false;
        qCWarning(lcScores) << "top-10 file" << doel << "held by another program for" << wachtMs
                            << "ms; this score is not merged";
    }
}

Slot::~Slot() = default;

} // namespace ScoreBestand
