#pragma once

class QString;
class QWidget;

// What the window manager draws around a window of ours. The program's windows ask for a title
// bar without window menu and without minimise, maximise or close buttons, so the pupil leaves a
// screen only through the way the screen itself offers. On X11 the request is the window's Motif
// hints (_MOTIF_WM_HINTS), written after Qt's own, which cannot say "a title bar and no buttons".
// Window managers that do not honour the hints in full (openbox keeps its minimise and close
// buttons) still get the request; the program copes with a window that is minimised anyway.
namespace Vensterrand {

enum class Rand {
    Vast,    // a title bar and a fixed border: moved, never resized
    Rekbaar, // no title bar, a border the pupil can drag to resize (openbox adds its title bar)
};

// Asks for a title bar without buttons (or, Rekbaar, only a sizable border) for `venster`, now
// and every time it is shown.
void zonderKnoppen(QWidget* venster, Rand rand = Rand::Vast);

// Shows `titel` in the title bar of `venster`, for a title that changes often. On X11 the window's
// _NET_WM_NAME and WM_NAME are written here, together in one flush, and the widget's own
// windowTitle() stays as it was: Qt writes the two in separate requests (WM_NAME through Xlib's
// text conversion), and each comes back as a PropertyNotify that wakes the program. Elsewhere,
// before the native window exists, or for a title outside Latin-1: setWindowTitle().
void toonTitel(QWidget* venster, const QString& titel);

// The Motif hints asked for, as the five 32-bit fields of _MOTIF_WM_HINTS.
struct MotifHints {
    unsigned flags;
    unsigned functions;
    unsigned decorations;
    int inputMode;
    unsigned status;
};
MotifHints hintsVoor(Rand rand);

// Motif bits, as the window manager reads them.
inline constexpr unsigned MwmHintsFunctions = 1u << 0;
inline constexpr unsigned MwmHintsDecorations = 1u << 1;
inline constexpr unsigned MwmFuncAll = 1u << 0;
inline constexpr unsigned MwmFuncResize = 1u << 1;
inline constexpr unsigned MwmFuncMove = 1u << 2;
inline constexpr unsigned MwmFuncMinimize = 1u << 3;
inline constexpr unsigned MwmFuncMaximize = 1u << 4;
inline constexpr unsigned MwmFuncClose = 1u << 5;
inline constexpr unsigned MwmDecorAll = 1u << 0;
inline constexpr unsigned MwmDecorBorder = 1u << 1;
inline constexpr unsigned MwmDecorResizeh = 1u << 2;
inline constexpr unsigned MwmDecorTitle = 1u << 3;
inline constexpr unsigned MwmDecorMenu = 1u << 4;
inline constexpr unsigned MwmDecorMinimize = 1u << 5;
inline constexpr unsigned MwmDecorMaximize = 1u << 6;

} // namespace Vensterrand
