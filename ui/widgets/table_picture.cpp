/*
 * Paints a ruled, tinted table at fixed pixel positions with the caller's painter. The column
 * array supplies both the tints and the right edges that headings align to. Ground, tints, rules
 * and text go down in that order, because a later fill would cover what is already there.
 */
#include "ui/widgets/table_picture.h"

#include <QPainter>

#include "ui/widgets/ui_fonts.h"

namespace {

struct Column {
    int left;
    int right; // inclusive
    QColor tint;
};

// Neighbours meet without gap or overlap (174, then 175), and the outermost edges equal kTableLeft
// and kTableRight, so change them together.
const Column kColumns[] = {
    {11, 174, QColor(249, 255, 212)},  // names
    {175, 245, QColor(255, 230, 255)}, // day
    {246, 317, QColor(202, 255, 210)}, // month
    {318, 388, QColor(222, 234, 255)}, // year
};

constexpr int kTableTop = 29;
constexpr int kTableBottom = 379;
constexpr int kTableLeft = 11;
constexpr int kTableRight = 388;

void Rule(QPainter& p, int y)
{
    p.fillRect(QRect(QPoint(kTableLeft, y), QPoint(kTableRight, y)), Qt::black);
}

// Text in the band from `top` to `bottom` (inclusive), from x = `left`.
void LeftText(QPainter& p, int left, int top, int bottom, const QString& text)
{
    p.drawText(QRect(QPoint(left, top), QPoint(kTableRight, bottom)), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Text ending 3 pixels short of the column's right edge.
void RightText(QPainter& p, const Column& c, int top, int bottom, const QString& text)
{
    p.drawText(QRect(QPoint(c.left, top), QPoint(c.right - 3, bottom)), Qt::AlignRight | Qt::AlignVCenter, text);
}

} // namespace

void DrawTablePicture(QPainter& p)
{
    p.fillRect(0, 0, 398, 406, Qt::white);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(0, 0, 397, 405);

    for (const Column& c : kColumns)
        p.fillRect(QRect(QPoint(c.left, kTableTop), QPoint(c.right, kTableBottom)), c.tint);

    Rule(p, 29);
    Rule(p, 30);
    // Ten rules, from 56 to 272, enclose nine rows of 23 clear pixels each, the first being 57 to
    // 79.
    for (int y = 56; y <= 272; y += 24)
        Rule(p, y);
    Rule(p, 301);
    Rule(p, 302);
    Rule(p, 352);

    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(DesignFont(15));
    p.setPen(Qt::black);
    // Each text band is the clear space between two rules: 31 to 55 lies between those at 30 and
    // 56.
    LeftText(p, 14, 31, 55, QString::fromUtf8("分類項目"));
    RightText(p, kColumns[1], 31, 55, QString::fromUtf8("本日分"));
    RightText(p, kColumns[2], 31, 55, QString::fromUtf8("今月分"));
    RightText(p, kColumns[3], 31, 55, QString::fromUtf8("年間計"));
    LeftText(p, 15, 273, 300, QString::fromUtf8("支出合計"));
    LeftText(p, 15, 353, 379, QString::fromUtf8("総合計"));
}
