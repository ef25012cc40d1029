#pragma once
// What a screen reader says for one amount of a table: the row's name, the
// column and the amount in words a child hears ("おかし 今月分 120円"),
// worked out when the reader asks, so typing pays nothing for it.

#include <QString>

class QLabel;

// Makes `cell` read as "<rowName's text> <column> <amount>円". `rowName` may
// be null (a row whose name is fixed, then given as `row`). Both labels must
// outlive the reader's questions (they are the window's children).
void ReadAsTableCell(QLabel* cell, QLabel* rowName, const QString& row, const QString& column);

// The words of an amount shown as "\1,200" or "¥-30": "1200円", "マイナス30円";
// an empty text reads as empty.
QString AmountWords(const QString& shown);
