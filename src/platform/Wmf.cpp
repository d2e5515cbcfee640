#include "platform/Wmf.h"

#include "platform/Cp1252.h"
#include "platform/Logboek.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

namespace {

constexpr quint32 kPlaatsbaarSleutel = 0x9AC6CDD7;
constexpr qsizetype kPlaatsbaarBytes = 22;
constexpr qsizetype kKopBytes = 18;
constexpr qsizetype kRecordKopBytes = 6;
// Object indices are 16-bit, so the table never needs more slots than this.
constexpr std::size_t kMaxObjecten = 65535;
// Deeper SaveDC nesting than this is not honoured (each level costs a painter save).
constexpr std::size_t kMaxBewaard = 256;

// The record functions this player knows.
enum Functie : quint16 {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_CREATEPALETTE = 0x00F7,
    META_SETBKMODE = 0x0102,
    META_SETPOLYFILLMODE = 0x0106,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_OFFSETWINDOWORG = 0x020F,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_EXTTEXTOUT = 0x0A32,
};

// Text alignment flags.
constexpr quint16 TA_UPDATECP = 0x0001;
constexpr quint16 TA_HORIZONTAAL = 0x0006;
constexpr quint16 TA_RIGHT = 0x0002;
constexpr quint16 TA_CENTER = 0x0006;
constexpr quint16 TA_VERTICAAL = 0x0018;
constexpr quint16 TA_BOTTOM = 0x0008;
constexpr quint16 TA_BASELINE = 0x0018;

// ExtTextOut options.
constexpr quint16 ETO_OPAQUE = 0x0002;
constexpr quint16 ETO_CLIPPED = 0x0004;

// The parameters of one record: little-endian 16-bit words. Every access is checked against the
// record, so a read past its end yields 0; callers check heeft() before they draw anything.
class Parameters {
public:
    Parameters(const uchar* d, int woorden) : m_d(d), m_n(woorden) {}

    bool heeft(qint64 woorden) const { return woorden <= m_n; }
    uchar byte(qint64 i) const { return i >= 0 && i < 2 * qint64(m_n) ? m_d[i] : 0; }
    quint16 u(qint64 i) const { return quint16(byte(2 * i) | (byte(2 * i + 1) << 8)); }
    qint16 s(qint64 i) const { return qint16(u(i)); }
    // A COLORREF: red, green, blue and a reserved byte.
    QColor kleur(qint64 i) const { return QColor(byte(2 * i), byte(2 * i + 1), byte(2 * i + 2)); }
    // A point stored as x, y.
    QPointF punt(qint64 i) const { return QPointF(s(i), s(i + 1)); }
    // A rectangle stored as bottom, right, top, left (the order of most drawing records).
    QRectF rechthoekOmgekeerd(qint64 i) const {
        return QRectF(QPointF(s(i + 3), s(i + 2)), QPointF(s(i + 1), s(i))).normalized();
    }
    // Bytes from a byte offset, cut off at the end of the record.
    QByteArray bytes(qint64 vanaf, qint64 lengte) const {
        const qint64 totaal = 2 * qint64(m_n);
        if (vanaf < 0 || lengte <= 0 || vanaf >= totaal)
            return {};
        lengte = std::min(lengte, totaal - vanaf);
        return QByteArray(reinterpret_cast<const char*>(m_d + vanaf), qsizetype(lengte));
    }

private:
    const uchar* m_d;
    int m_n;
};

struct Lettertype {
    int hoogte = 0; // logical units; negative: character height, positive: cell height
    int hoek = 0;   // escapement in tenths of a degree
    int gewicht = 400;
    bool cursief = false;
    bool onderstreept = false;
    bool doorgehaald = false;
    QString naam;
};

struct Object {
    enum class Soort { Pen, Kwast, Letter, Anders };
    Soort soort = Soort::Anders;
    QPen pen;
    QBrush kwast;
    Lettertype letter;
};

// The drawing state of the device context that the records change.
struct Toestand {
    QPen pen = QPen(Qt::black, 0);
    QBrush kwast = QBrush(Qt::white);
    Lettertype letter;
    QColor tekstKleur = Qt::black;
    QColor achtergrond = Qt::white;
    bool dekkend = true;
    Qt::FillRule vulRegel = Qt::OddEvenFill;
    quint16 uitlijning = 0;
    QPointF positie;
    QPointF oorsprong;
    QSizeF maat;
};

QPen maakPen(const Parameters& r) {
    const quint16 stijl = r.u(0);
    const int breedte = std::abs(int(r.s(1)));
    QPen pen(r.kleur(3), breedte);
    switch (stijl & 0x000F) {
    case 1:
        pen.setStyle(Qt::DashLine);
        break;
    case 2:
        pen.setStyle(Qt::DotLine);
        break;
    case 3:
        pen.setStyle(Qt::DashDotLine);
        break;
    case 4:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    case 5:
        pen.setStyle(Qt::NoPen);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    switch (stijl & 0x0F00) {
    case 0x0100:
        pen.setCapStyle(Qt::SquareCap);
        break;
    case 0x0200:
        pen.setCapStyle(Qt::FlatCap);
        break;
    default:
        pen.setCapStyle(Qt::RoundCap);
        break;
    }
    switch (stijl & 0xF000) {
    case 0x1000:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case 0x2000:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    }
    return pen;
}

QBrush maakKwast(const Parameters& r) {
    const QColor kleur = r.kleur(1);
    switch (r.u(0)) {
    case 1: // BS_NULL
        return Qt::NoBrush;
    case 2: { // BS_HATCHED
        static constexpr Qt::BrushStyle arceringen[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                        Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        const quint16 arcering = r.u(3);
        return QBrush(kleur, arcering < 6 ? arceringen[arcering] : Qt::SolidPattern);
    }
    default: // solid, and the pattern styles whose picture is not in this record
        return QBrush(kleur);
    }
}

Lettertype maakLettertype(const Parameters& r) {
    Lettertype l;
    l.hoogte = r.s(0);
    l.hoek = r.s(2);
    l.gewicht = r.s(4);
    l.cursief = r.byte(10) != 0;
    l.onderstreept = r.byte(11) != 0;
    l.doorgehaald = r.byte(12) != 0;
    QByteArray naam = r.bytes(18, 32);
    const qsizetype nul = naam.indexOf('\0');
    if (nul >= 0)
        naam.truncate(nul);
    l.naam = Cp1252::decodeer(naam);
    return l;
}

// Plays records onto a painter. Without a painter it only measures what would be drawn.
class Speler {
public:
    Speler(QPainter* p, const QRectF& doel, const QRectF& venster) : m_p(p), m_doel(doel) {
        m_t.oorsprong = venster.topLeft();
        m_t.maat = venster.size();
        if (m_p) {
            m_basis = m_p->worldTransform();
            m_tekst = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        }
        pasAfbeeldingToe();
    }

    // Undoes the painter saves of SaveDC records that were never restored.
    void sluit() {
        if (m_p)
            for (std::size_t i = 0; i < m_stapel.size(); ++i)
                m_p->restore();
        m_stapel.clear();
    }

    QRectF grenzen() const { return m_grenzen; }

    void speel(quint16 functie, const Parameters& r) {
        switch (functie) {
        case META_SETWINDOWORG:
            if (r.heeft(2)) {
                m_t.oorsprong = QPointF(r.s(1), r.s(0));
                pasAfbeeldingToe();
            }
            break;
        case META_SETWINDOWEXT:
            if (r.heeft(2) && r.s(0) != 0 && r.s(1) != 0) {
                m_t.maat = QSizeF(r.s(1), r.s(0));
                pasAfbeeldingToe();
            }
            break;
        case META_OFFSETWINDOWORG:
            if (r.heeft(2)) {
                m_t.oorsprong += QPointF(r.s(1), r.s(0));
                pasAfbeeldingToe();
            }
            break;
        case META_SCALEWINDOWEXT:
            if (r.heeft(4))
                schaalVenster(r.s(3), r.s(2), r.s(1), r.s(0));
            break;
        case META_SETBKMODE:
            if (r.heeft(1) && (r.u(0) == 1 || r.u(0) == 2))
                m_t.dekkend = r.u(0) == 2;
            break;
        case META_SETBKCOLOR:
            if (r.heeft(2))
                m_t.achtergrond = r.kleur(0);
            break;
        case META_SETTEXTCOLOR:
            if (r.heeft(2))
                m_t.tekstKleur = r.kleur(0);
            break;
        case META_SETPOLYFILLMODE:
            if (r.heeft(1) && (r.u(0) == 1 || r.u(0) == 2))
                m_t.vulRegel = r.u(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
            break;
        case META_SETTEXTALIGN:
            if (r.heeft(1))
                m_t.uitlijning = r.u(0);
            break;
        case META_CREATEPENINDIRECT:
            maakObject(r.heeft(5) ? Object{Object::Soort::Pen, maakPen(r), {}, {}} : Object{});
            break;
        case META_CREATEBRUSHINDIRECT:
            maakObject(r.heeft(3) ? Object{Object::Soort::Kwast, {}, maakKwast(r), {}} : Object{});
            break;
        case META_CREATEFONTINDIRECT:
            maakObject(r.heeft(9) ? Object{Object::Soort::Letter, {}, {}, maakLettertype(r)} : Object{});
            break;
        case META_CREATEPALETTE:
        case META_CREATEPATTERNBRUSH:
        case META_DIBCREATEPATTERNBRUSH:
        case META_CREATEREGION:
            // These take a slot in the object table; selecting them changes nothing here.
            maakObject(Object{});
            break;
        case META_SELECTOBJECT:
            if (r.heeft(1))
                kiesObject(r.u(0));
            break;
        case META_DELETEOBJECT:
            if (r.heeft(1))
                verwijderObject(r.u(0));
            break;
        case META_SAVEDC:
            bewaar();
            break;
        case META_RESTOREDC:
            if (r.heeft(1))
                herstel(r.s(0));
            break;
        case META_INTERSECTCLIPRECT:
            if (r.heeft(4) && m_p)
                m_p->setClipRect(r.rechthoekOmgekeerd(0), Qt::IntersectClip);
            break;
        case META_MOVETO:
            if (r.heeft(2))
                m_t.positie = QPointF(r.s(1), r.s(0));
            break;
        case META_LINETO:
            if (r.heeft(2)) {
                const QPointF naar(r.s(1), r.s(0));
                lijn(QPolygonF({m_t.positie, naar}));
                m_t.positie = naar;
            }
            break;
        case META_RECTANGLE:
            if (r.heeft(4))
                vorm(functie, r.rechthoekOmgekeerd(0));
            break;
        case META_ELLIPSE:
            if (r.heeft(4))
                vorm(functie, r.rechthoekOmgekeerd(0));
            break;
        case META_ROUNDRECT:
            if (r.heeft(6))
                vorm(functie, r.rechthoekOmgekeerd(2), QSizeF(std::abs(r.s(1)), std::abs(r.s(0))));
            break;
        case META_POLYGON:
        case META_POLYLINE:
            veelhoek(functie, r);
            break;
        case META_POLYPOLYGON:
            veelVeelhoek(r);
            break;
        case META_ARC:
        case META_PIE:
        case META_CHORD:
            if (r.heeft(8))
                boog(functie, r.rechthoekOmgekeerd(4), r.punt(2), r.punt(0));
            break;
        case META_TEXTOUT:
            tekstUit(r);
            break;
        case META_EXTTEXTOUT:
            uitgebreideTekstUit(r);
            break;
        default:
            break;
        }
    }

private:
    void pasAfbeeldingToe() {
        if (!m_p)
            return;
        QTransform t;
        t.translate(m_doel.x(), m_doel.y());
        t.scale(m_doel.width() / m_t.maat.width(), m_doel.height() / m_t.maat.height());
        t.translate(-m_t.oorsprong.x(), -m_t.oorsprong.y());
        m_p->setWorldTransform(t * m_basis);
    }

    // Scales the window extent the way the device context does: whole numbers, never zero.
    void schaalVenster(qint16 xTeller, qint16 xNoemer, qint16 yTeller, qint16 yNoemer) {
        if (xNoemer == 0 || yNoemer == 0)
            return;
        const qint64 b = qint64(m_t.maat.width()) * xTeller / xNoemer;
        const qint64 h = qint64(m_t.maat.height()) * yTeller / yNoemer;
        constexpr qint64 grens = std::numeric_limits<qint32>::max();
        if (b == 0 || h == 0 || std::abs(b) > grens || std::abs(h) > grens)
            return;
        m_t.maat = QSizeF(double(b), double(h));
        pasAfbeeldingToe();
    }

    // A new object goes into the lowest free slot of the table.
    void maakObject(const Object& o) {
        if (!m_vrij.empty()) {
            const std::size_t plek = *m_vrij.begin();
            m_vrij.erase(m_vrij.begin());
            m_objecten[plek] = o;
        } else if (m_objecten.size() < kMaxObjecten) {
            m_objecten.push_back(o);
        }
    }

    void kiesObject(std::size_t i) {
        if (i >= m_objecten.size() || !m_objecten[i])
            return;
        const Object& o = *m_objecten[i];
        switch (o.soort) {
        case Object::Soort::Pen:
            m_t.pen = o.pen;
            break;
        case Object::Soort::Kwast:
            m_t.kwast = o.kwast;
            break;
        case Object::Soort::Letter:
            m_t.letter = o.letter;
            break;
        case Object::Soort::Anders:
            break;
        }
    }

    void verwijderObject(std::size_t i) {
        if (i >= m_objecten.size() || !m_objecten[i])
            return;
        m_objecten[i].reset();
        m_vrij.insert(i);
    }

    void bewaar() {
        if (m_stapel.size() >= kMaxBewaard)
            return;
        m_stapel.push_back(m_t);
        if (m_p)
            m_p->save();
    }

    // A negative number goes back that many levels; a positive one to that level counted from 1.
    void herstel(int n) {
        const int diepte = static_cast<int>(m_stapel.size());
        const int terug = n < 0 ? -n : diepte - n + 1;
        if (n == 0 || terug < 1 || terug > diepte)
            return;
        for (int i = 0; i < terug; ++i) {
            m_t = m_stapel.back();
            m_stapel.pop_back();
            if (m_p)
                m_p->restore();
        }
        pasAfbeeldingToe();
    }

    void meet(const QRectF& r) { m_grenzen = m_grenzen.isNull() ? r : m_grenzen.united(r); }

    // Draws with the current pen and brush. With an opaque background the gaps of hatched brushes
    // and dashed pens show the background colour, as on the device context, so that goes first.
    template <typename Tekenen> void tekenMet(bool vullen, Tekenen tekenen) {
        const QBrush kwast = vullen ? m_t.kwast : QBrush(Qt::NoBrush);
        const bool arcering = kwast.style() >= Qt::HorPattern && kwast.style() <= Qt::DiagCrossPattern;
        const bool streep = m_t.pen.style() != Qt::SolidLine && m_t.pen.style() != Qt::NoPen;
        m_p->setBackgroundMode(Qt::TransparentMode);
        if (m_t.dekkend && (arcering || streep)) {
            QPen onder = m_t.pen;
            onder.setStyle(streep ? Qt::SolidLine : Qt::NoPen);
            onder.setColor(m_t.achtergrond);
            m_p->setPen(onder);
            m_p->setBrush(arcering ? QBrush(m_t.achtergrond) : QBrush(Qt::NoBrush));
            tekenen();
        }
        m_p->setPen(m_t.pen);
        m_p->setBrush(kwast);
        tekenen();
    }

    void lijn(const QPolygonF& punten) {
        if (!m_p) {
            meet(punten.boundingRect());
            return;
        }
        tekenMet(false, [&] { m_p->drawPolyline(punten); });
    }

    void vorm(quint16 functie, const QRectF& vak, QSizeF hoek = {}) {
        if (!m_p) {
            meet(vak);
            return;
        }
        tekenMet(true, [&] {
            if (functie == META_RECTANGLE)
                m_p->drawRect(vak);
            else if (functie == META_ELLIPSE)
                m_p->drawEllipse(vak);
            else
                m_p->drawRoundedRect(vak, hoek.width() / 2, hoek.height() / 2, Qt::AbsoluteSize);
        });
    }

    void veelhoek(quint16 functie, const Parameters& r) {
        if (!r.heeft(1))
            return;
        const int aantal = r.u(0);
        if (!r.heeft(1 + 2 * qint64(aantal)))
            return;
        QPolygonF punten;
        punten.reserve(aantal);
        for (int i = 0; i < aantal; ++i)
            punten.append(r.punt(1 + 2 * i));
        if (!m_p) {
            meet(punten.boundingRect());
            return;
        }
        if (functie == META_POLYLINE) {
            lijn(punten);
        } else {
            tekenMet(true, [&] { m_p->drawPolygon(punten, m_t.vulRegel); });
        }
    }

    void veelVeelhoek(const Parameters& r) {
        if (!r.heeft(1))
            return;
        const int delen = r.u(0);
        if (!r.heeft(1 + qint64(delen)))
            return;
        qint64 totaal = 0;
        for (int i = 0; i < delen; ++i)
            totaal += r.u(1 + i);
        if (!r.heeft(1 + qint64(delen) + 2 * totaal))
            return;
        QPainterPath pad;
        pad.setFillRule(m_t.vulRegel);
        qint64 plek = 1 + delen;
        for (int i = 0; i < delen; ++i) {
            const int aantal = r.u(1 + i);
            QPolygonF punten;
            punten.reserve(aantal);
            for (int j = 0; j < aantal; ++j, plek += 2)
                punten.append(r.punt(plek));
            pad.addPolygon(punten);
            pad.closeSubpath();
        }
        if (!m_p) {
            meet(pad.boundingRect());
            return;
        }
        tekenMet(true, [&] { m_p->drawPath(pad); });
    }

    // Arcs run counter-clockwise on the screen from the radial through the start point to the
    // radial through the end point.
    void boog(quint16 functie, const QRectF& vak, QPointF begin, QPointF eind) {
        if (!m_p) {
            meet(vak);
            return;
        }
        if (vak.width() <= 0 || vak.height() <= 0)
            return;
        const QPointF m = vak.center();
        const auto hoekVan = [&](QPointF q) {
            const double dx = (q.x() - m.x()) / (vak.width() / 2);
            const double dy = (q.y() - m.y()) / (vak.height() / 2);
            return std::atan2(-dy, dx) * 180.0 / M_PI;
        };
        const double van = hoekVan(begin);
        double zwaai = hoekVan(eind) - van;
        while (zwaai <= 0)
            zwaai += 360;
        if (m_p->worldTransform().determinant() < 0)
            zwaai -= 360;
        QPainterPath pad;
        if (functie == META_PIE) {
            pad.moveTo(m);
            pad.arcTo(vak, van, zwaai);
            pad.closeSubpath();
        } else {
            pad.arcMoveTo(vak, van);
            pad.arcTo(vak, van, zwaai);
            if (functie == META_CHORD)
                pad.closeSubpath();
        }
        tekenMet(functie != META_ARC, [&] { m_p->drawPath(pad); });
    }

    void tekstUit(const Parameters& r) {
        if (!r.heeft(1))
            return;
        const int lengte = r.s(0);
        if (lengte <= 0)
            return;
        const qint64 woorden = (qint64(lengte) + 1) / 2;
        if (!r.heeft(1 + woorden + 2))
            return;
        tekst(QPointF(r.s(2 + woorden), r.s(1 + woorden)), r.bytes(2, lengte), nullptr, 0);
    }

    void uitgebreideTekstUit(const Parameters& r) {
        if (!r.heeft(4))
            return;
        const QPointF plek(r.s(1), r.s(0));
        const int lengte = r.s(2);
        const quint16 opties = r.u(3);
        qint64 plaats = 4;
        std::optional<QRectF> vak;
        if (opties & (ETO_OPAQUE | ETO_CLIPPED)) {
            if (!r.heeft(8))
                return;
            vak = QRectF(QPointF(r.s(4), r.s(5)), QPointF(r.s(6), r.s(7))).normalized();
            plaats = 8;
        }
        QByteArray tekens;
        if (lengte > 0) {
            const qint64 woorden = (qint64(lengte) + 1) / 2;
            if (!r.heeft(plaats + woorden))
                return;
            tekens = r.bytes(2 * plaats, lengte);
        }
        tekst(plek, tekens, vak ? &*vak : nullptr, opties);
    }

    void tekst(QPointF plek, const QByteArray& tekens, const QRectF* vak, quint16 opties) {
        const bool volgPositie = m_t.uitlijning & TA_UPDATECP;
        if (volgPositie)
            plek = m_t.positie;
        if (!m_p) {
            meet(vak ? *vak : QRectF(plek, QSizeF(0, 0)));
            return;
        }
        m_p->save();
        if (vak && (opties & ETO_OPAQUE))
            m_p->fillRect(*vak, m_t.achtergrond);
        if (vak && (opties & ETO_CLIPPED))
            m_p->setClipRect(*vak, Qt::IntersectClip);
        if (m_tekst && !tekens.isEmpty())
            schrijf(plek, Cp1252::decodeer(tekens), volgPositie);
        m_p->restore();
    }

    // Text is laid out with a 100-pixel font and scaled to the logical height, so tiny or huge
    // logical units both give the right size. Text stays upright when the mapping mirrors.
    void schrijf(QPointF plek, const QString& s, bool volgPositie) {
        const Lettertype& l = m_t.letter;
        const QTransform t = m_p->worldTransform();
        double em = l.hoogte < 0 ? -double(l.hoogte) : l.hoogte * 0.85;
        if (l.hoogte == 0) {
            const double schaal = std::hypot(t.m12(), t.m22());
            em = schaal > 0 ? 16.0 / schaal : 16.0;
        }
        constexpr double basis = 100.0;
        QFont f(l.naam.isEmpty() ? QStringLiteral("Arial") : l.naam);
        f.setPixelSize(int(basis));
        f.setWeight(QFont::Weight(std::clamp(l.gewicht == 0 ? 400 : l.gewicht, 100, 900)));
        f.setItalic(l.cursief);
        f.setUnderline(l.onderstreept);
        f.setStrikeOut(l.doorgehaald);
        const QFontMetricsF maat(f);
        const double breedte = maat.horizontalAdvance(s);
        double x = 0;
        switch (m_t.uitlijning & TA_HORIZONTAAL) {
        case TA_RIGHT:
            x = -breedte;
            break;
        case TA_CENTER:
            x = -breedte / 2;
            break;
        default:
            break;
        }
        double y = maat.ascent();
        switch (m_t.uitlijning & TA_VERTICAAL) {
        case TA_BOTTOM:
            y = -maat.descent();
            break;
        case TA_BASELINE:
            y = 0;
            break;
        default:
            break;
        }
        const double schaal = em / basis;
        const double sx = t.m11() < 0 ? -schaal : schaal;
        const double sy = t.m22() < 0 ? -schaal : schaal;
        m_p->translate(plek);
        m_p->rotate(-l.hoek / 10.0);
        m_p->scale(sx, sy);
        if (m_t.dekkend)
            m_p->fillRect(QRectF(x, y - maat.ascent(), breedte, maat.height()), m_t.achtergrond);
        // Filled as outlines: the glyph cache of the raster engine fails on some skewed or very
        // stretched mappings that a file can ask for, while a path takes any transform.
        QPainterPath omtrek;
        omtrek.addText(QPointF(x, y), f, s);
        m_p->fillPath(omtrek, m_t.tekstKleur);
        if (volgPositie)
            m_t.positie += QPointF(breedte * sx, 0);
    }

    QPainter* m_p;
    QRectF m_doel;
    QTransform m_basis;
    bool m_tekst = false;
    Toestand m_t;
    std::vector<Toestand> m_stapel;
    std::vector<std::optional<Object>> m_objecten;
    std::set<std::size_t> m_vrij;
    QRectF m_grenzen;
};

} // namespace

WmfBeeld WmfBeeld::lees(const QByteArray& bytes) {
    WmfBeeld beeld;
    beeld.m_bytes = bytes;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    const auto u16 = [&](qsizetype i) -> quint16 { return i >= 0 && i + 2 <= n ? quint16(d[i] | (d[i + 1] << 8)) : 0; };
    const auto u32 = [&](qsizetype i) -> quint32 { return u16(i) | (quint32(u16(i + 2)) << 16); };

    qsizetype plek = 0;
    QRectF kader;
    if (n >= 4 && u32(0) == kPlaatsbaarSleutel) {
        if (n < kPlaatsbaarBytes)
            return beeld;
        quint16 som = 0;
        for (int i = 0; i < 10; ++i)
            som ^= u16(2 * i);
        // Some writers get the checksum wrong; the box is still the best guess of the bounds.
        if (som != u16(20))
            qCWarning(lcBeeld) << "WMF: the checksum of the placeable header does not match";
        kader = QRectF(QPointF(qint16(u16(6)), qint16(u16(8))), QPointF(qint16(u16(10)), qint16(u16(12)))).normalized();
        beeld.m_perInch = u16(14);
        plek = kPlaatsbaarBytes;
    }

    if (n - plek < kKopBytes)
        return beeld;
    const quint16 soort = u16(plek);
    const quint16 kopWoorden = u16(plek + 2);
    if ((soort != 1 && soort != 2) || kopWoorden != kKopBytes / 2)
        return beeld;
    plek += kKopBytes;

    // Records: a size in words (including its own six bytes), a function, the parameters.
    while (n - plek >= kRecordKopBytes) {
        const quint32 woorden = u32(plek);
        const quint16 functie = u16(plek + 4);
        if (woorden < kRecordKopBytes / 2 || qint64(woorden) > (n - plek) / 2 || functie == META_EOF)
            break;
        beeld.m_records.push_back({plek + kRecordKopBytes, int(woorden - kRecordKopBytes / 2), functie});
        plek += qsizetype(woorden) * 2;
    }

    if (kader.width() > 0 && kader.height() > 0) {
        beeld.m_venster = kader;
    } else {
        std::optional<QPointF> oorsprong;
        std::optional<QSizeF> maat;
        for (const Record& r : beeld.m_records) {
            const Parameters p(d + r.begin, r.woorden);
            if (r.functie == META_SETWINDOWORG && p.heeft(2) && !oorsprong)
                oorsprong = QPointF(p.s(1), p.s(0));
            else if (r.functie == META_SETWINDOWEXT && p.heeft(2) && p.s(0) != 0 && p.s(1) != 0 && !maat)
                maat = QSizeF(p.s(1), p.s(0));
        }
        if (maat) {
            beeld.m_venster = QRectF(oorsprong.value_or(QPointF()), *maat).normalized();
        } else {
            Speler meter(nullptr, {}, {});
            for (const Record& r : beeld.m_records)
                meter.speel(r.functie, Parameters(d + r.begin, r.woorden));
            beeld.m_venster = meter.grenzen();
        }
    }
    beeld.m_geldig = beeld.m_venster.width() > 0 && beeld.m_venster.height() > 0;
    return beeld;
}

void WmfBeeld::teken(QPainter& p, const QRectF& doel) const {
    if (!m_geldig || !(doel.width() > 0 && doel.height() > 0))
        return;
    const auto* d = reinterpret_cast<const uchar*>(m_bytes.constData());
    p.save();
    p.setClipRect(doel, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Speler speler(&p, doel, m_venster);
    for (const Record& r : m_records)
        speler.speel(r.functie, Parameters(d + r.begin, r.woorden));
    speler.sluit();
    p.restore();
}

namespace Wmf {

QImage naarBeeld(const QByteArray& bytes, QSize grootte, QColor achtergrond) {
    if (grootte.isEmpty())
        return {};
    const WmfBeeld beeld = WmfBeeld::lees(bytes);
    if (!beeld.isGeldig())
        return {};
    QImage plaatje(grootte, QImage::Format_ARGB32_Premultiplied);
    if (plaatje.isNull())
        return {};
    plaatje.fill(achtergrond);
    QPainter p(&plaatje);
    beeld.teken(p, QRectF(QPointF(0, 0), QSizeF(grootte)));
    p.end();
    return plaatje;
}

} // namespace Wmf
