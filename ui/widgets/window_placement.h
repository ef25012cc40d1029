#pragma once
// Where a window of the program opens: on the screen of the window it comes
// from, centred over that window, and never larger than that screen's free
// area (a window whose layout asks for more is shrunk to it; its contents
// scroll, see FitScrolling), so its buttons stay on the screen at any scale.

class QWidget;

// One palette for every window of the program: the style's own light
// colours, whatever the desktop's (a dark theme included). The main
// window's table picture, its maroon title and green credit line and the
// settings window's notices are made for light windows; with one rule no
// window turns dark beside a light one. Called once the application exists.
void UseLightPalette();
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
