#pragma once
// The picture behind the rows until a wallpaper replaces it: a white ground
// with the ruled, tinted table of names, day, month and year columns.

class QPainter;

// Draws the 398 x 406 picture from the painter's origin; its last column and
// row (a grey frame line) fall outside the 397 x 405 box that shows it.
void DrawTablePicture(QPainter& p);
