#include "media/AnimGif.h"

#include "platform/Dialogen.h"
#include "platform/Logboek.h"
#include "platform/Twips.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <utility>

namespace AnimGif {

int LaatsteFrame = 0;

namespace {

// Walks through the file marker by marker. `q` is the offset of the 00 of the marker in front of
// the frame being cut.
class Snijder {
public:
    explicit Snijder(const QByteArray& bytes) : m_bytes(bytes), m_q(zoekMarker(bytes, 0)) {}

    bool heeftMarker() const { return m_q >= 0; }

    // Everything in front of the first marker's F9 byte; the first byte alone without a marker.
    QByteArray kop() const { return m_q >= 0 ? m_bytes.left(m_q + 2) : m_bytes.left(1); }

    // Searches the marker after the current one. When found, `body` becomes the frame from the
    // current marker's F9 up to and including the 00 21 of the next one.
    bool volgende(QByteArrayView& body) {
        const qsizetype volgendeQ = zoekMarker(m_bytes, m_q + 3);
        if (volgendeQ < 0)
            return false;
        body = QByteArrayView(m_bytes).sliced(m_q + 2, volgendeQ - m_q);
        m_q = volgendeQ;
        return true;
    }

    // The last frame: from the last marker's F9 up to the file's end less two bytes.
    QByteArrayView laatste() const {
        const qsizetype begin = m_q + 2;
        const qsizetype eind = m_bytes.size() - 3;
        if (eind < begin)
            return {};
        return QByteArrayView(m_bytes).sliced(begin, eind - begin + 1);
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_q;
};

int tweeBytes(QByteArrayView b, qsizetype i) {
    return static_cast<unsigned char>(b[i]) + 256 * static_cast<unsigned char>(b[i + 1]);
}

// Makes frame m (from 1) from its body; 0 on success, else a failure code.
int maakFrame(int m, const QByteArray& kop, QByteArrayView body, AnimGifReeks& reeks) {
    QByteArray bestand;
    bestand.reserve(kop.size() + body.size());
    bestand.append(kop);
    bestand.append(body);

    // The head: bytes 4 and 5 hold the delay, 9 to 12 the image's left and top position.
    if (body.size() < (m == 1 ? 5 : 12))
        return FoutFrameTeKort;
    const int vertraging = tweeBytes(body, 3) * 10;

    const int k = m - 1;
    if (m > 1) {
        QLabel* element0 = reeks.element(0);
        QLabel* nieuw = reeks.maakElement();
        if (!element0 || !nieuw)
            return FoutDecoder;
        // The frame's place in the picture, in its pixels; on screen it scales with the layout.
        const QPoint plek(tweeBytes(body, 8), tweeBytes(body, 10));
        nieuw->setProperty(PlekEigenschap, plek);
        nieuw->move(element0->pos() + QPoint(qRound(plek.x() * Twips::factor()), qRound(plek.y() * Twips::factor())));
    }
    reeks.zetTag(k, QString::number(vertraging));

    QBuffer buffer(&bestand);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lezer(&buffer, "gif");
    lezer.setAutoDetectImageFormat(false);
    QImage beeld;
    if (!lezer.read(&beeld)) {
        qCWarning(lcBeeld) << "frame" << m << "cannot be decoded:" << lezer.errorString();
        return FoutDecoder;
    }
    if (QLabel* e = reeks.element(k))
        e->setPixmap(QPixmap::fromImage(std::move(beeld)));
    return 0;
}

void verwerkGebeurtenissen() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

qsizetype zoekMarker(const QByteArray& bytes, qsizetype van) {
    if (van < 0 || van >= bytes.size())
        return -1;
    static constexpr char marker[] = {'\x00', '\x21', '\xF9'};
    return bytes.indexOf(QByteArrayView(marker, 3), van);
}

QList<QByteArray> frameBestanden(const QByteArray& gif) {
    QList<QByteArray> frames;
    Snijder snijder(gif);
    if (!snijder.heeftMarker())
        return frames;
    const QByteArray kop = snijder.kop();
    QByteArrayView body;
    while (snijder.volgende(body))
        frames.append(kop + body.toByteArray());
    if (const QByteArrayView laatste = snijder.laatste(); !laatste.isEmpty())
        frames.append(kop + laatste.toByteArray());
    return frames;
}

bool LaadAnimGif(const QString& pad, AnimGifReeks& imgAnimGif, Dialogen& dialogen) {
    QWidget* ouder = imgAnimGif.element(0) ? imgAnimGif.element(0)->window() : nullptr;
    const auto fout = [&](const QString& tekst) {
        dialogen.melding(ouder, QString(), tekst, Dialogen::Pictogram::Fout);
        return false;
    };
    const auto foutNummer = [&](int code) {
        return fout(QStringLiteral("Error No. ") + QString::number(code) + QStringLiteral(" when reading file"));
    };

    if (pad.isEmpty() || !QFileInfo(pad).isFile())
        return fout(QStringLiteral("File ") + pad + QStringLiteral(" not found"));

    imgAnimGif.verwijderExtra();

    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly))
        return foutNummer(FoutBestandLezen);
    const qint64 lengte = bestand.size();
    const QByteArray bytes = bestand.readAll();
    bestand.close();
    if (bytes.size() != lengte)
        return foutNummer(FoutBestandLezen);

    Snijder snijder(bytes);
    const QByteArray kop = snijder.kop();
    if (!kop.startsWith("GIF"))
        return fout(QStringLiteral("This file is not a *.gif file"));

    int m = 1;
    QByteArrayView body;
    while (snijder.volgende(body)) {
        if (const int code = maakFrame(m, kop, body, imgAnimGif))
            return foutNummer(code);
        verwerkGebeurtenissen();
        ++m;
    }
    verwerkGebeurtenissen();

    if (const QByteArrayView laatste = snijder.laatste(); !laatste.isEmpty()) {
        if (const int code = maakFrame(m, kop, laatste, imgAnimGif))
            return foutNummer(code);
    }

    LaatsteFrame = qMax(0, imgAnimGif.aantal() - 1);
    return true;
}

} // namespace AnimGif
