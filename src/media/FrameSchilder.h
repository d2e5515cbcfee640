#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class AnimGifReeks;
class QLabel;

// Paints the frames of an animation array whose labels scale their contents, without a scaled
// copy of every whole frame. A QLabel that scales keeps its own scaled copy; on a large layout the
// owl's fifteen frames kept 4 MB that way. Here the first frame is scaled once and every frame
// keeps only the scaled part where it differs from the first; a frame is painted as the first
// frame with that part over it, which gives the same pixels as the label would paint.
//
// Only opaque frames of the first frame's size are painted here; any other frame is left to its
// label. The labels, their pixmaps, places and visibility stay as they are.
class FrameSchilder : public QObject {
    Q_OBJECT
public:
    explicit FrameSchilder(QObject* ouder = nullptr) : QObject(ouder) {}

    // Takes over the painting of the array's current elements; call again after it was loaded anew.
    void volg(AnimGifReeks& reeks);

    // What is kept for painting, in bytes (for tests and measurements).
    qsizetype bewaardeBytes() const;

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;

private:
    struct Frame {
        QPointer<QLabel> label;
        qint64 sleutel = 0; // cacheKey of the label's pixmap when the part was made
        QRect deel;         // the differing part in device pixels of the scaled frame
        QPixmap stuk;       // that part
        bool hier = false;  // painted here (opaque and of the first frame's size)
    };

    // Makes the scaled first frame and the parts for this device size when they are out of date.
    // False when the frames cannot be painted here.
    bool bijwerken(QSize maat, qreal dpr);
    static bool geschikt(const QImage& beeld, QSize maat);

    std::vector<Frame> m_frames; // element 0 first
    QSize m_maat;                // device size the parts were made for
    QPixmap m_eerste;            // the first frame at that size
    bool m_bruikbaar = false;
};
