#include "platform/MuziekOpname.h"

#include "platform/Logboek.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace MuziekOpname {

namespace {

constexpr char magie[8] = {'T', 'P', 'O', 'P', 'N', 'M', '0', '1'};
constexpr int sleutelLengte = 32;
// magic, key, pass frames, extra frames, checksum
constexpr qint64 slotLengte = 8 + sleutelLengte + 8 + 8 + 8;
constexpr qint64 bytesPerFrame = 4;
// A temporary file older than this was left by a program that ended while it recorded.
constexpr qint64 achtergelatenNaSeconden = 600;
// Recordings kept in the folder: twice the tunes the program has. Older ones go (those of a tune
// file or SoundFont that changed since are never used again).
constexpr int hoogstensBewaard = 16;

constexpr quint64 fnvBegin = 14695981039346656037ULL;
quint64 fnv(quint64 h, const char* data, qint64 n) {
    for (qint64 i = 0; i < n; ++i) {
        h ^= quint8(data[i]);
        h *= 1099511628211ULL;
    }
    return h;
}

void zetGetal(char* op, quint64 waarde) {
    qToLittleEndian(waarde, op);
}
quint64 leesGetal(const char* op) {
    return qFromLittleEndian<quint64>(op);
}

} // namespace

QByteArray sleutel(const QString& tune, const QString& klankbank, const QByteArray& instellingen) {
    QFile f(tune);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayLiteral("taalpit muziekopname 1\n"));
    if (!h.addData(&f))
        return {};
    const QFileInfo bank(klankbank);
    h.addData(QStringLiteral("\n%1\n%2\n%3\n")
                  .arg(bank.absoluteFilePath())
                  .arg(bank.size())
                  .arg(bank.lastModified().toMSecsSinceEpoch())
                  .toUtf8());
    h.addData(instellingen);
    return h.result();
}

QString pad(const QString& map, const QByteArray& sleutel) {
    return map + u'/' + QString::fromLatin1(sleutel.toHex()) + QStringLiteral(".pcm");
}

std::unique_ptr<Lezer> Lezer::open(const QString& map, const QByteArray& sleutel) {
    if (map.isEmpty() || sleutel.size() != sleutelLengte)
        return nullptr;
    auto l = std::make_unique<Lezer>();
    l->f.setFileName(pad(map, sleutel));
    if (!l->f.exists())
        return nullptr;
    auto afgekeurd = [&l](const char* waarom) -> std::unique_ptr<Lezer> {
        qCDebug(lcMuziek) << "opname" << l->f.fileName() << "wordt niet gebruikt:" << waarom;
        l->f.close();
        l->f.remove();
        return nullptr;
    };
    if (!l->f.open(QIODevice::ReadOnly))
        return afgekeurd("niet te lezen");
    const qint64 grootte = l->f.size();
    if (grootte < slotLengte || !l->f.seek(grootte - slotLengte))
        return afgekeurd("te kort");
    const QByteArray slot = l->f.read(slotLengte);
    if (slot.size() != slotLengte || std::memcmp(slot.constData(), magie, sizeof magie) != 0)
        return afgekeurd("geen opname");
    if (slot.mid(8, sleutelLengte) != sleutel)
        return afgekeurd("andere sleutel");
    const quint64 pas = leesGetal(slot.constData() + 8 + sleutelLengte);
    const quint64 extra = leesGetal(slot.constData() + 16 + sleutelLengte);
    const quint64 controle = leesGetal(slot.constData() + 24 + sleutelLengte);
    // Lengths are checked before any sum is formed from them, so no overflow can pass.
    constexpr quint64 hoogste = quint64(1) << 40;
    if (pas == 0 || pas > hoogste || extra > hoogste || qint64(pas + extra) * bytesPerFrame != grootte - slotLengte)
        return afgekeurd("lengte klopt niet");
    if (!l->f.seek(0))
        return afgekeurd("niet te lezen");
    quint64 h = fnvBegin;
    qint64 over = grootte - slotLengte;
    QByteArray blok(1 << 16, Qt::Uninitialized);
    while (over > 0) {
        const qint64 n = l->f.read(blok.data(), qMin<qint64>(over, blok.size()));
        if (n <= 0)
            return afgekeurd("niet te lezen");
        h = fnv(h, blok.constData(), n);
        over -= n;
    }
    if (h != controle)
        return afgekeurd("controlegetal klopt niet");
    l->m_pas = qint64(pas);
    l->m_extra = qint64(extra);
    return l;
}

bool Lezer::lees(qint64 vanaf, qint16* uit, qint64 aantal) {
    const qint64 totaal = m_pas + m_extra;
    qint64 gelezen = 0;
    bool goed = true;
    if (vanaf >= 0 && vanaf < totaal) {
        const qint64 n = qMin(aantal, totaal - vanaf);
        // Played in order, each read follows the last: no seek then.
        if (f.pos() == vanaf * bytesPerFrame || f.seek(vanaf * bytesPerFrame)) {
            const qint64 bytes = f.read(reinterpret_cast<char*>(uit), n * bytesPerFrame);
            gelezen = qMax<qint64>(0, bytes) / bytesPerFrame;
        }
        goed = gelezen == n;
    }
    if (gelezen < aantal)
        std::memset(uit + 2 * gelezen, 0, size_t((aantal - gelezen) * bytesPerFrame));
    return goed;
}

Schrijver::Schrijver(const QString& map, const QByteArray& sleutel)
    : definitief(pad(map, sleutel)), m_sleutel(sleutel), controle(fnvBegin) {
    if (map.isEmpty() || sleutel.size() != sleutelLengte || !QDir().mkpath(map))
        return;
    // What a program that ended while it recorded left behind.
    const QDateTime grens = QDateTime::currentDateTime().addSecs(-achtergelatenNaSeconden);
    for (const QFileInfo& oud : QDir(map).entryInfoList({QStringLiteral("*.pcm.*")}, QDir::Files))
        if (oud.lastModified() < grens)
            QFile::remove(oud.absoluteFilePath());
    QTemporaryFile tijdelijk(definitief + QStringLiteral(".XXXXXX"));
    tijdelijk.setAutoRemove(false);
    if (!tijdelijk.open()) {
        qCDebug(lcMuziek) << "geen opname in" << map << ":" << tijdelijk.errorString();
        return;
    }
    const QString naam = tijdelijk.fileName();
    tijdelijk.close();
    f.setFileName(naam);
    m_goed = f.open(QIODevice::WriteOnly);
    if (!m_goed)
        QFile::remove(naam);
}

Schrijver::~Schrijver() {
    if (m_goed)
        geefOp();
}

void Schrijver::geefOp() {
    m_goed = false;
    f.close();
    f.remove();
}

void Schrijver::schrijf(const qint16* frames, qint64 aantal) {
    if (!m_goed || aantal <= 0)
        return;
    const char* bytes = reinterpret_cast<const char*>(frames);
    const qint64 n = aantal * bytesPerFrame;
    if (f.write(bytes, n) != n) {
        qCDebug(lcMuziek) << "opname afgebroken:" << f.errorString();
        geefOp();
        return;
    }
    controle = fnv(controle, bytes, n);
    m_frames += aantal;
}

bool Schrijver::rond(qint64 pas) {
    if (!m_goed || pas <= 0 || pas > m_frames)
        return false;
    char slot[slotLengte];
    std::memcpy(slot, magie, sizeof magie);
    std::memcpy(slot + 8, m_sleutel.constData(), sleutelLengte);
    zetGetal(slot + 8 + sleutelLengte, quint64(pas));
    zetGetal(slot + 16 + sleutelLengte, quint64(m_frames - pas));
    zetGetal(slot + 24 + sleutelLengte, controle);
    // Whole on disk before it gets the name under which it is used.
    if (f.write(slot, slotLengte) != slotLengte || !f.flush() || ::fsync(f.handle()) != 0) {
        qCDebug(lcMuziek) << "opname afgebroken:" << f.errorString();
        geefOp();
        return false;
    }
    f.close();
    if (std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(definitief).constData()) != 0) {
        qCDebug(lcMuziek) << "opname niet bewaard:" << definitief;
        f.remove();
        m_goed = false;
        return false;
    }
    m_goed = false;
    const QFileInfoList bewaard =
        QFileInfo(definitief).dir().entryInfoList({QStringLiteral("*.pcm")}, QDir::Files, QDir::Time);
    for (qsizetype i = hoogstensBewaard; i < bewaard.size(); ++i)
        QFile::remove(bewaard[i].absoluteFilePath());
    return true;
}

} // namespace MuziekOpname
