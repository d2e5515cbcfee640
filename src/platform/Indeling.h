#pragma once

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QWidget>
#include <vector>

// The design places (in twips) and fonts of one window's controls, so that the window can be laid
// out at any factor: positions, sizes and font sizes all scale by it, and the controls that lie
// directly on the window move with the top left corner of the design area.
class QStyle;

class Indeling {
public:
    // Starts at the current factor of Twips, with the design area at the window's top left.
    explicit Indeling(QWidget* venster);

    // Places w at a design rectangle in twips (relative to its parent), now and at every pasToe.
    // A font set on w before this call is its design font and scales with the factor.
    void plaats(QWidget* w, double links, double boven, double breedte, double hoogte);
    // The place only; the size follows the text (an auto-size label).
    void plaatsPunt(QWidget* w, double links, double boven);
    // A new design font for w, set at once at the factor.
    void letter(QWidget* w, const QFont& ontwerp);

    // Lays every control out again at `factor`, with the design area's top left at `oorsprong`.
    void pasToe(double factor, QPoint oorsprong = {});

    double factor() const { return m_factor; }
    QPoint oorsprong() const { return m_oorsprong; }

    // A design rectangle on the window, in the window's pixels at the factor.
    QRect rechthoek(double links, double boven, double breedte, double hoogte) const;
    // A design length in pixels at the factor.
    int pixelsX(double twips) const;
    int pixelsY(double twips) const;
    // A design font at the factor.
    QFont geschaald(const QFont& ontwerp) const;

    // The style that draws the marks of option buttons and check boxes, and the room beside
    // them, at the current layout factor; for such controls in windows laid out by a layout.
    static QStyle* merkStijl();

private:
    struct Plek {
        QPointer<QWidget> w;
        QRectF twips;
        bool alleenPunt;
    };
    struct Letter {
        QPointer<QWidget> w;
        QFont ontwerp;
    };
    void registreer(QWidget* w, const QRectF& twips, bool alleenPunt);
    void zet(const Plek& plek) const;

    QWidget* m_venster;
    std::vector<Plek> m_plekken;
    std::vector<Letter> m_letters;
    double m_factor;
    QPoint m_oorsprong;
};
