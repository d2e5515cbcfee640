#include "platform/Vensterrand.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QWidget>

#if TAALPIT_X11
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace {

#if TAALPIT_X11
xcb_atom_t motifAtoom(xcb_connection_t* verbinding) {
    static xcb_atom_t atoom = XCB_ATOM_NONE;
    if (atoom != XCB_ATOM_NONE)
        return atoom;
    const char* naam = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* antwoord = xcb_intern_atom_reply(
        verbinding, xcb_intern_atom(verbinding, 0, static_cast<uint16_t>(std::strlen(naam)), naam), nullptr);
    if (antwoord) {
        atoom = antwoord->atom;
        std::free(antwoord);
    }
    return atoom;
}
#endif

// Writes the hints on the native window; Qt has written its own by then (when the window was
// created), and does not write them again while the flags stay the same.
void schrijfHints(QWidget* venster, Vensterrand::Rand rand) {
#if TAALPIT_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection() || !venster->windowHandle())
        return;
    xcb_connection_t* verbinding = x11->connection();
    const xcb_atom_t atoom = motifAtoom(verbinding);
    if (atoom == XCB_ATOM_NONE)
        return;
    const Vensterrand::MotifHints h = Vensterrand::hintsVoor(rand);
    const uint32_t velden[5] = {h.flags, h.functions, h.decorations, static_cast<uint32_t>(h.inputMode), h.status};
    xcb_change_property(verbinding, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(venster->winId()), atoom, atoom,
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

} // namespace Vensterrand
