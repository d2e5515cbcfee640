#include "platform/Vensterrand.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#include <algorithm>

#if TAALPIT_X11
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace {

#if TAALPIT_X11
// The X atom of `naam`; asked of the server once (a round trip), then kept.
xcb_atom_t atoom(xcb_connection_t* verbinding, const char* naam, xcb_atom_t& bewaard) {
    if (bewaard != XCB_ATOM_NONE)
        return bewaard;
    xcb_intern_atom_reply_t* antwoord = xcb_intern_atom_reply(
        verbinding, xcb_intern_atom(verbinding, 0, static_cast<uint16_t>(std::strlen(naam)), naam), nullptr);
    if (antwoord) {
        bewaard = antwoord->atom;
        std::free(antwoord);
    }
    return bewaard;
}

xcb_atom_t motifAtoom(xcb_connection_t* verbinding) {
    static xcb_atom_t bewaard = XCB_ATOM_NONE;
    return atoom(verbinding, "_MOTIF_WM_HINTS", bewaard);
}

// The X connection when the program runs on X11, else null.
xcb_connection_t* x11Verbinding() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
#endif

// Writes the hints on the native window; Qt has written its own by then (when the window was
// created), and does not write them again while the flags stay the same.
void schrijfHints(QWidget* venster, Vensterrand::Rand rand) {
#if TAALPIT_X11
    xcb_connection_t* verbinding = x11Verbinding();
    if (!verbinding || !venster->windowHandle())
        return;
    const xcb_atom_t hints = motifAtoom(verbinding);
    if (hints == XCB_ATOM_NONE)
        return;
    const Vensterrand::MotifHints h = Vensterrand::hintsVoor(rand);
    const uint32_t velden[5] = {h.flags, h.functions, h.decorations, static_cast<uint32_t>(h.inputMode), h.status};
    xcb_change_property(verbinding, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(venster->winId()), hints, hints,
                        32, 5, velden);
    xcb_flush(verbinding);
#else
    Q_UNUSED(venster);
    Q_UNUSED(rand);
#endif
}

// Writes the hints each time the window is about to be mapped (a Show event comes before).
class RandVrager : public QObject {
public:
    RandVrager(QWidget* venster, Vensterrand::Rand rand) : QObject(venster), m_rand(rand) {
        setObjectName(QStringLiteral("vensterrand"));
        venster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            schrijfHints(static_cast<QWidget*>(object), m_rand);
        return false;
    }

private:
    Vensterrand::Rand m_rand;
};

} // namespace

namespace Vensterrand {

MotifHints hintsVoor(Rand rand) {
    // Moving always; a title bar and a fixed border, or a sizable border without a title bar. No
    // window menu, no minimise or maximise decoration, and neither of those nor close as functions.
    MotifHints h{};
    h.flags = MwmHintsFunctions | MwmHintsDecorations;
    h.functions = MwmFuncMove;
    h.decorations = MwmDecorBorder | MwmDecorTitle;
    if (rand == Rand::Rekbaar) {
        h.functions |= MwmFuncResize;
        h.decorations = MwmDecorBorder | MwmDecorResizeh;
    }
    return h;
}

void zonderKnoppen(QWidget* venster, Rand rand) {
    // Qt's part: a title bar (not for a sizable border alone), no system menu, no buttons; the
    // window's type stays what it is.
    const Qt::WindowFlags soort = venster->windowFlags() & Qt::WindowType_Mask;
    venster->setWindowFlags(soort | Qt::CustomizeWindowHint |
                            (rand == Rand::Vast ? Qt::WindowTitleHint : Qt::WindowFlags()));
    if (!venster->findChild<QObject*>(QStringLiteral("vensterrand"), Qt::FindDirectChildrenOnly))
        new RandVrager(venster, rand);
    if (venster->testAttribute(Qt::WA_WState_Created))
        schrijfHints(venster, rand);
}

void toonTitel(QWidget* venster, const QString& titel) {
#if TAALPIT_X11
    // WM_NAME is Latin-1 text; a title outside Latin-1 goes through Qt, which converts it.
    const bool latijn1 = std::all_of(titel.cbegin(), titel.cend(), [](QChar c) { return c.unicode() <= 0xff; });
    xcb_connection_t* verbinding = x11Verbinding();
    if (verbinding && latijn1 && venster->isWindow() && venster->testAttribute(Qt::WA_WState_Created) &&
        venster->windowHandle()) {
        static xcb_atom_t netNaamBewaard = XCB_ATOM_NONE;
        static xcb_atom_t utf8Bewaard = XCB_ATOM_NONE;
        const xcb_atom_t netNaam = atoom(verbinding, "_NET_WM_NAME", netNaamBewaard);
        const xcb_atom_t utf8 = atoom(verbinding, "UTF8_STRING", utf8Bewaard);
        if (netNaam != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
            const auto raam = static_cast<xcb_window_t>(venster->winId());
            const QByteArray u = titel.toUtf8();
            const QByteArray l = titel.toLatin1();
            xcb_change_property(verbinding, XCB_PROP_MODE_REPLACE, raam, netNaam, utf8, 8,
                                static_cast<uint32_t>(u.size()), u.constData());
            xcb_change_property(verbinding, XCB_PROP_MODE_REPLACE, raam, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                static_cast<uint32_t>(l.size()), l.constData());
            xcb_flush(verbinding);
            return;
        }
    }
#endif
    venster->setWindowTitle(titel);
}

} // namespace Vensterrand
