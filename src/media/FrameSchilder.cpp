#include "media/FrameSchilder.h"

#include "media/AnimGifReeks.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>

void FrameSchilder::volg(AnimGifReeks& reeks) {
    for (const Frame& f : m_frames)
        if (f.label) {
            f.label->removeEventFilter(this);
            f.label->setAttribute(Qt::WA_OpaquePaintEvent, false);
        }
    m_frames.clear();
    m_eerste = QPixmap();
    m_maat = QSize();
    m_bruikbaar = false;
    // An opaque frame the painter paints whole covers its place, so what lies under it (the
    // window, the button it overlaps by a pixel) is not painted again at every turn.
    const QLabel* label0 = reeks.element(0);
    const QImage eerste = label0 ? label0->pixmap().toImage() : QImage();
    const bool eersteGeschikt = geschikt(eerste, eerste.size());
    for (int k = 0; k < reeks.aantal(); ++k) {
        QLabel* label = reeks.element(k);
        if (!label)
            continue;
        m_frames.push_back(Frame{label, 0, {}, {}, false});
        label->installEventFilter(this);
        if (eersteGeschikt && label->hasScaledContents() && geschikt(label->pixmap().toImage(), eerste.size()))
            label->setAttribute(Qt::WA_OpaquePaintEvent);
    }
}

qsizetype FrameSchilder::bewaardeBytes() const {
    qsizetype n = m_eerste.isNull() ? 0 : qsizetype(m_eerste.width()) * m_eerste.height() * m_eerste.depth() / 8;
    for (const Frame& f : m_frames)
        if (!f.stuk.isNull())
            n += qsizetype(f.stuk.width()) * f.stuk.height() * f.stuk.depth() / 8;
    return n;
}

bool FrameSchilder::geschikt(const QImage& beeld, QSize maat) {
    return !beeld.isNull() && beeld.size() == maat && !beeld.hasAlphaChannel();
}

bool FrameSchilder::bijwerken(QSize maat, qreal dpr) {
    const auto actueel = [this] {
        for (const Frame& f : m_frames)
            if (!f.label || f.label->pixmap().cacheKey() != f.sleutel)
                return false;
        return true;
    };
    if (maat == m_maat && actueel())
        return m_bruikbaar;
    m_maat = maat;
    m_bruikbaar = false;
    m_eerste = QPixmap();
    for (Frame& f : m_frames) {
        f.sleutel = f.label ? f.label->pixmap().cacheKey() : 0;
        f.deel = QRect();
        f.stuk = QPixmap();
        f.hier = false;
    }
    if (m_frames.empty() || !m_frames.front().label || maat.isEmpty())
        return false;

    // Scaled exactly as a label with scaled contents scales its pixmap.
    const QImage bron0 = m_frames.front().label->pixmap().toImage();
    if (!geschikt(bron0, bron0.size()))
        return false;
    const QImage eerste =
        bron0.scaled(maat, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    for (size_t k = 1; k < m_frames.size(); ++k) {
        Frame& f = m_frames[k];
        const QImage bron = f.label ? f.label->pixmap().toImage() : QImage();
        if (!geschikt(bron, bron0.size()))
            continue; // left to its label
        const QImage beeld =
            bron.scaled(maat, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
        int links = maat.width(), rechts = -1, boven = maat.height(), onder = -1;
        for (int y = 0; y < maat.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(beeld.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(eerste.constScanLine(y));
            int x0 = 0;
            while (x0 < maat.width() && a[x0] == b[x0])
                ++x0;
            if (x0 == maat.width())
                continue;
            int x1 = maat.width() - 1;
            while (a[x1] == b[x1])
                --x1;
            links = qMin(links, x0);
            rechts = qMax(rechts, x1);
            boven = qMin(boven, y);
            onder = y;
        }
        // A frame like the first has no part of its own.
        f.hier = true;
        if (rechts >= 0) {
            f.deel = QRect(QPoint(links, boven), QPoint(rechts, onder));
            f.stuk = QPixmap::fromImage(beeld.copy(f.deel));
            f.stuk.setDevicePixelRatio(dpr);
        }
    }
    m_frames.front().hier = true;
    m_eerste = QPixmap::fromImage(eerste);
    m_eerste.setDevicePixelRatio(dpr);
    m_bruikbaar = true;
    return true;
}

bool FrameSchilder::eventFilter(QObject* doel, QEvent* e) {
    if (e->type() != QEvent::Paint)
        return false;
    auto* label = qobject_cast<QLabel*>(doel);
    if (!label || !label->hasScaledContents() || !label->isEnabled() || label->pixmap().isNull())
        return false;
    const auto frame = std::find_if(m_frames.begin(), m_frames.end(), [label](const Frame& f) { return f.label == label; });
    if (frame == m_frames.end())
        return false;
    const qreal dpr = label->devicePixelRatioF();
    const QRect vlak = label->contentsRect();
    if (!bijwerken(vlak.size() * dpr, dpr))
        return false;
    if (!frame->hier)
        return false;
    QPainter p(label);
    p.setClipRegion(static_cast<QPaintEvent*>(e)->region());
    p.drawPixmap(vlak.topLeft(), m_eerste);
    if (!frame->stuk.isNull())
        p.drawPixmap(vlak.topLeft() + QPointF(frame->deel.topLeft()) / dpr, frame->stuk);
    return true;
}
