#pragma once

class QAbstractButton;
class QWidget;

// Keyboard conventions shared by every window of the program.
namespace Toetsenbord {

// Escape anywhere in `venster` presses `knop`, as a click on that close button would, while
// `bereik` (a panel on the window; the window itself when null) is visible. Registrations on one
// window are tried in the order they were made, and one press closes one thing.
void escapeDrukt(QWidget* venster, QAbstractButton* knop, QWidget* bereik = nullptr);

// Return and Enter press the push or tool button that has the keyboard focus, in every window,
// as Space does; with no button focused the key goes on to the window (its default button).
// Once per application; later calls do nothing.
void returnDruktFocusKnop();

} // namespace Toetsenbord
