#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <vector>

class QPainter;

// A Windows Metafile (WMF): drawing records in logical coordinates, played onto a QPainter.
// Reading checks the headers and frames the records; every record's parameters are checked again
// while it is played, so a damaged file draws what it can and never reads outside its bytes.
//
// Played: window origin and extent (also offset and scale), pens, solid and hatched brushes, fonts,
// select and delete object, polygons, polylines, poly-polygons, rectangles, rounded rectangles,
// ellipses, arcs, pies, chords, move-to and line-to, text (TextOut and ExtTextOut), text colour,
// alignment, background colour and mode, polygon fill mode, save and restore of the drawing state
// and clip rectangles. Other records are skipped by their size.
class WmfBeeld {
public:
    WmfBeeld() = default;

    // Reads a file held in memory. Never fails hard: check isGeldig().
    static WmfBeeld lees(const QByteArray& bytes);

    // True when the headers are sound and the drawing covers a non-empty logical area.
    bool isGeldig() const { return m_geldig; }

    // The drawing's logical bounds: the box of the placeable header; without one, the first
    // window origin and extent; without those, the bounds of everything drawn.
    QRectF venster() const { return m_venster; }

    // Logical units per inch from the placeable header; 0 when the file has none.
    int eenhedenPerInch() const { return m_perInch; }

    // The number of drawing records (up to the end-of-file record or the first damaged one).
    int aantalRecords() const { return static_cast<int>(m_records.size()); }

    // Plays the drawing stretched into doel (in the painter's current coordinates), clipped to
    // doel, antialiased. The painter's state is the same afterwards. Does nothing when invalid.
    // Text is drawn only when a QGuiApplication exists (fonts need one).
    void teken(QPainter& p, const QRectF& doel) const;

private:
    struct Record {
        qsizetype begin; // first parameter byte
        int woorden;     // number of parameter words
        quint16 functie;
    };

    QByteArray m_bytes;
    std::vector<Record> m_records;
    QRectF m_venster;
    int m_perInch = 0;
    bool m_geldig = false;
};

namespace Wmf {

// Renders a metafile into a new picture of the given size, the drawing stretched to fill it.
// Returns a null image when the file is not usable or the size is empty.
QImage naarBeeld(const QByteArray& bytes, QSize grootte, QColor achtergrond = Qt::transparent);

} // namespace Wmf
