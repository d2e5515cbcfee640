#include "exercise/Dierenprent.h"

#include "platform/Inhoud.h"
#include "platform/Logboek.h"
#include "platform/Opmaak.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Dierenprent {

bool meegeleverd(const QString& jpegPad) {
    QFile jpeg(jpegPad);
    if (!jpeg.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash som(QCryptographicHash::Sha256);
    if (!som.addData(&jpeg))
        return false;
    const QByteArray hex = som.result().toHex();
    const QString naam = QFileInfo(jpegPad).fileName();
    // Lines as sha256sum writes them: the hash, two blanks, the file name.
    QFile lijst(QFileInfo(jpegPad).dir().filePath(QString::fromLatin1(Lijst)));
    if (!lijst.open(QIODevice::ReadOnly))
        return false;
    while (!lijst.atEnd()) {
        const QByteArray regel = lijst.readLine().trimmed();
        const qsizetype spatie = regel.indexOf(' ');
        if (spatie <= 0)
            continue;
        if (regel.left(spatie).toLower() == hex && QString::fromUtf8(regel.mid(spatie).trimmed()) == naam)
            return true;
    }
    return false;
}

QPixmap beeld(int nr, QSize maat, qreal dpr) {
    const QString naam = QStringLiteral("dier%1").arg(nr);
    const QString jpeg = Inhoud::pad(QStringLiteral("Beeld"), naam + QStringLiteral(".jpg"));
    const bool eigen = QFileInfo::exists(jpeg) && !meegeleverd(jpeg);
    if (eigen) {
        QPixmap foto(jpeg);
        if (!foto.isNull())
            return foto;
        qCWarning(lcBeeld) << "not a usable picture:" << jpeg;
    }
    QPixmap tekening = Opmaak::svgBeeld(Inhoud::pad(QStringLiteral("Beeld"), naam + QStringLiteral(".svg")), maat, dpr);
    if (!tekening.isNull() || eigen)
        return tekening;
    return QPixmap(jpeg);
}

} // namespace Dierenprent
