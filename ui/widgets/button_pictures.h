#pragma once
// The pictures on the navigation buttons and the diary editor button.

#include <QPixmap>

// 20 x 20: the day buttons.
QPixmap DayBackPicture();    // a blue triangle pointing left
QPixmap DayForwardPicture(); // a blue triangle pointing right
// 16 x 14: the month and data buttons.
QPixmap MonthBackPicture();    // a bar and two triangles pointing left
QPixmap DataBackPicture();     // a bar and one triangle pointing left
QPixmap DataForwardPicture();  // one triangle pointing right and a bar
QPixmap MonthForwardPicture(); // two triangles pointing right and a bar
// 20 x 20: an open book.
QPixmap BookPicture();
// 12 x 12: the undo and redo buttons. Drawn rather than typed as ↶ and ↷,
// which the window's Japanese font has no glyphs for: the fallback font would
// be looked up and loaded before the first picture.
QPixmap UndoPicture(); // an arrow bending back to the left
QPixmap RedoPicture(); // an arrow bending on to the right
