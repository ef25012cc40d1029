#pragma once
// The picture behind the rows until a wallpaper replaces it: a white ground
// with the ruled, tinted table of names, day, month and year columns.

#include <QPixmap>

// 398 x 406 pixels; its last column and row (a grey frame line) fall
// outside the 397 x 405 image that shows it.
QPixmap TablePicture();
