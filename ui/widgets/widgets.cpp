#include "ui/widgets/widgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/table_picture.h"

void DoubleClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const int r = width() - 1;
    const int b = height() - 1;
    // Outer bevel, lowered: shadow on top and left, light on bottom and right.
    p.setPen(shadow);
    p.drawLine(0, 0, r, 0);
    p.drawLine(0, 0, 0, b);
    p.setPen(light);
    p.drawLine(0, b, r, b);
    p.drawLine(r, 0, r, b);
    // Inner bevel, raised.
    p.setPen(light);
    p.drawLine(1, 1, r - 1, 1);
    p.drawLine(1, 1, 1, b - 1);
    p.setPen(shadow);
    p.drawLine(1, b - 1, r - 1, b - 1);
    p.drawLine(r - 1, 1, r - 1, b - 1);
}

void PagePicture::setPixmap(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void PagePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (picture_.isNull())
        DrawTablePicture(p);
    else
        p.drawPixmap(0, 0, picture_);
}
