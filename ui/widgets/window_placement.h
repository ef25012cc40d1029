#pragma once
// Where a window of the program opens: on the screen of the window it comes
// from, centred over that window, and never larger than that screen's free
// area (a window whose layout asks for more is shrunk to it; its contents
// scroll, see FitScrolling), so its buttons stay on the screen at any scale.

class QWidget;
class QScrollArea;

// Sizes `window` to its size hint, no larger than the free area of the
// screen `over` is on (the primary screen without `over`), and centres it
// over `over` (on that screen without one), inside the free area.
void PlaceOverWindow(QWidget* window, const QWidget* over);

// Puts `contents` into a scroll area without a frame that scrolls only when
// the window is smaller than `contents` wants; the scroll area is returned
// for the caller's layout. The buttons that must stay visible go beside it,
// not into it.
QScrollArea* FitScrolling(QWidget* contents);
