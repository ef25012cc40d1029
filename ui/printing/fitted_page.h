#pragma once
// One picture printed on one page: a drawing made for a fixed design size,
// scaled to fit the page and centred on it (the chart, the かいた日 calendar).

#include <QSize>

#include <functional>

class QPainter;
class QPrinter;

// Draws `paint` (which draws at `design` size) on one page of `printer`,
// as large as the page allows and centred. False when the printer could
// not be painted on or failed to finish.
bool PrintFittedOnPage(QPrinter& printer, QSize design, const std::function<void(QPainter&)>& paint);
