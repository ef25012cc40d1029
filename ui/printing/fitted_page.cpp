/*
 * Fits a fixed-size drawing to the printer's page by setting the painter's transform before the
 * caller's function draws.
 */
#include "ui/printing/fitted_page.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

bool PrintFittedOnPage(QPrinter& printer, QSize design, const std::function<void(QPainter&)>& paint)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    // The smaller ratio fits both ways: 800x600 on a 4000x6000 page gives 5, not 10.
    const double scale = std::min(page.width() / double(design.width()), page.height() / double(design.height()));
    painter.translate((page.width() - design.width() * scale) / 2, (page.height() - design.height() * scale) / 2);
    painter.scale(scale, scale);
    paint(painter);
    return painter.end();
}
