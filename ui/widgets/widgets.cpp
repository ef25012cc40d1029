/*
 * Custom painting and mouse handling for the window's small widgets. The paint handlers replace
 * those of their base classes entirely, taking colours from the palette or, for the picture box,
 * from a stored pixmap that its setter changes before asking for a repaint.
 */
#include "ui/widgets/widgets.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/widgets/table_picture.h"

void CaptionedGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFontMetrics metrics(font());
    // The frame line runs through the middle of the caption.
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    p.setPen(palette().color(QPalette::Mid));
    // drawRect reaches one pixel past the rectangle's size, so at width 100 this covers 0 to 98
    // and the shifted light copy 1 to 99, just inside the widget.
    p.drawRect(frame);
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.translated(1, 1));

    const QRect caption(7, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    // Clears the frame line behind the caption, so it must follow the frame and precede the text.
    p.fillRect(caption, palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, title());
}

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
    // Drawn second, light takes the two corners both colours share.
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
    m_picture = picture;
    update();
}

void PagePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A null pixmap, whether never set or set again later, selects the table picture.
    if (m_picture.isNull())
        DrawTablePicture(p);
    else
        p.drawPixmap(0, 0, m_picture);
}
