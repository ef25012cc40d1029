/*
 * Draws the button pictures in code, each on a fresh transparent pixmap of fixed size, so no image
 * files are needed. The navigation pictures are put together from Triangle() and Bar() by pixel
 * coordinates; the book and the arrows have paths of their own. Forward pictures are mirror images
 * of the back ones, so a change to one side must be made to the other.
 */
#include "ui/widgets/button_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);

QPixmap Blank(int w, int h)
{
    QPixmap pixmap(w, h);
    // A new pixmap has undefined contents; the fill clears it and lets the button's background
    // show around the shape.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A triangle with its point at x = `tip`, its base at x = `base`, centred on `mid`.
void Triangle(QPainter& p, int tip, int base, int mid, int halfHeight)
{
    QPolygon shape;
    shape << QPoint(tip, mid) << QPoint(base, mid - halfHeight) << QPoint(base, mid + halfHeight);
    p.setPen(kNavy);
    p.setBrush(kBlue);
    p.drawPolygon(shape);
}

void Bar(QPainter& p, int x, int top, int bottom)
{
    // A QRect made from two corner points includes both, so the bar is 2 pixels wide: x = 1, top 2
    // and bottom 11 cover columns 1 and 2 and ten rows.
    p.fillRect(QRect(QPoint(x, top), QPoint(x + 1, bottom)), kNavy);
}

} // namespace

QPixmap DayBackPicture()
{
    QPixmap pixmap = Blank(20, 20);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    Triangle(p, 4, 15, 10, 7);
    return pixmap;
}

QPixmap DayForwardPicture()
{
    QPixmap pixmap = Blank(20, 20);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Same numbers as the back picture with tip and base swapped: the tip at 15 lies right of the
    // base at 4, so it points right.
    Triangle(p, 15, 4, 10, 7);
    return pixmap;
}

QPixmap MonthBackPicture()
{
    QPixmap pixmap = Blank(16, 14);
    QPainter p(&pixmap);
    Bar(p, 1, 2, 11);
    // The parts sit side by side: bar in columns 1 to 2, triangles from 3 to 8 and from 9 to 14.
    Triangle(p, 3, 8, 6, 5);
    Triangle(p, 9, 14, 6, 5);
    return pixmap;
}

QPixmap DataBackPicture()
{
    QPixmap pixmap = Blank(16, 14);
    QPainter p(&pixmap);
    Bar(p, 3, 2, 11);
    Triangle(p, 6, 12, 6, 5);
    return pixmap;
}

QPixmap DataForwardPicture()
{
    QPixmap pixmap = Blank(16, 14);
    QPainter p(&pixmap);
    Triangle(p, 9, 3, 6, 5);
    Bar(p, 11, 2, 11);
    return pixmap;
}

QPixmap MonthForwardPicture()
{
    QPixmap pixmap = Blank(16, 14);
    QPainter p(&pixmap);
    // Mirrored in a width of 16, so x becomes 15 - x: the tip at 9 moves to 6 and its base at 14
    // to 1.
    Triangle(p, 6, 1, 6, 5);
    Triangle(p, 12, 7, 6, 5);
    Bar(p, 13, 2, 11);
    return pixmap;
}

QPixmap BookPicture()
{
    QPixmap pixmap = Blank(20, 20);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Cover behind the pages.
    p.setPen(QColor(90, 40, 0));
    p.setBrush(QColor(170, 80, 20));
    p.drawRect(QRectF(1.5, 4.5, 17, 12));
    // Two open pages meeting at the spine.
    p.setPen(QColor(80, 80, 80));
    p.setBrush(Qt::white);
    QPolygonF left;
    left << QPointF(2.5, 4.5) << QPointF(6, 3) << QPointF(10, 4.5) << QPointF(10, 15.5) << QPointF(6, 14)
         << QPointF(2.5, 15.5);
    QPolygonF right;
    right << QPointF(10, 4.5) << QPointF(14, 3) << QPointF(17.5, 4.5) << QPointF(17.5, 15.5) << QPointF(14, 14)
          << QPointF(10, 15.5);
    p.drawPolygon(left);
    p.drawPolygon(right);
    // Lines of writing.
    p.setPen(QColor(0, 0, 160));
    // Gives three lines on each page, at y = 6.5, 9 and 11.5.
    for (double y = 6.5; y < 13; y += 2.5) {
        p.drawLine(QPointF(4, y), QPointF(8.5, y));
        p.drawLine(QPointF(11.5, y), QPointF(16, y));
    }
    return pixmap;
}

QPixmap UndoPicture()
{
    QPixmap pixmap = Blank(12, 12);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Up from the bottom right, over the top, down to the head on the left.
    QPainterPath stem;
    stem.moveTo(9.5, 11);
    stem.lineTo(9.5, 5.5);
    // The circle's centre is (6, 5.5), so the arc starts at (9.5, 5.5), where the line ended, and
    // runs half a turn over the top to (3.5, 5.5), the middle of the head's base.
    stem.arcTo(QRectF(3.5, 2.5, 6, 6), 0, 180);
    p.setPen(QPen(kNavy, 1.6));
    p.drawPath(stem);
    QPolygonF head;
    head << QPointF(0.5, 5.5) << QPointF(6.5, 5.5) << QPointF(3.5, 9.5);
    // Without this the 1.6 wide pen would outline the head too and make it larger.
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawPolygon(head);
    return pixmap;
}

QPixmap RedoPicture()
{
    return UndoPicture().transformed(QTransform::fromScale(-1, 1));
}
