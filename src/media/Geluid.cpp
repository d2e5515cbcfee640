#include "media/Geluid.h"

#include "platform/Inhoud.h"

#include <QFile>

QByteArray LeesGeluid(const QString& naam) {
    QFile bestand(Inhoud::pad(QStringLiteral("Geluid"), naam));
    // ReadOnly never creates the file, and a missing folder simply fails to open.
    if (!bestand.open(QIODevice::ReadOnly))
        return {};
    QByteArray inhoud;
    char blok[1024];
    for (;;) {
        const qint64 gelezen = bestand.read(blok, sizeof blok);
        if (gelezen < 0)
            return {};
        if (gelezen == 0)
            break;
        inhoud.append(blok, gelezen);
    }
    return inhoud;
}
