#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A very large sentence bank, as a teacher's copy-and-paste can make one: the shipped short bank
// repeated, whole lines up to `bytes` bytes. Written in pieces, so making it costs no memory.
inline bool schrijfGroteBank(const QString& pad, qint64 bytes) {
    QFile bron(QStringLiteral(TAALPIT_BRONMAP "/data/Data/zinnen1.txt"));
    QFile doel(pad);
    if (!bron.open(QIODevice::ReadOnly) || !doel.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray stuk = bron.readAll().repeated(16);
    if (stuk.isEmpty())
        return false;
    qint64 geschreven = 0;
    while (geschreven < bytes) {
        qint64 n = std::min<qint64>(stuk.size(), bytes - geschreven);
        if (n < stuk.size())
            n = stuk.left(n).lastIndexOf('\n') + 1; // the last piece ends with a whole line
        if (n <= 0)
            break;
        if (doel.write(stuk.constData(), n) != n)
            return false;
        geschreven += n;
    }
    return doel.flush();
}
