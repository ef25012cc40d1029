/*
 * Makes a plain label read like a table cell: row name, column name, then the amount in words.
 * ReadAsTableCell() stores the row and column as properties on the label, and CellFactory() gives
 * labels so marked a reader that puts the name together when asked.
 */
#include "ui/widgets/reader_cell.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

namespace {

const char kRowName[] = "pbReaderRowName";
const char kRow[] = "pbReaderRow";
const char kColumn[] = "pbReaderColumn";

class TableCellReading : public QAccessibleWidget {
public:
    explicit TableCellReading(QLabel* cell) : QAccessibleWidget(cell, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const auto* cell = static_cast<const QLabel*>(widget());
        QString row = cell->property(kRow).toString();
        // A row label, if given, wins over the fixed row text and is read at the time of asking,
        // so a renamed row is spoken correctly.
        if (const auto* name = qobject_cast<const QLabel*>(cell->property(kRowName).value<QObject*>()))
            row = name->text();
        return row + QLatin1Char(' ') + cell->property(kColumn).toString() + QLatin1Char(' ') +
            AmountWords(cell->text());
    }
};

QAccessibleInterface* CellFactory(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    // The column property is the mark of a cell. For other objects null is returned, and Qt goes
    // on to its other factories.
    if (label && label->property(kColumn).isValid())
        return new TableCellReading(label);
    return nullptr;
}

} // namespace

void ReadAsTableCell(QLabel* cell, QLabel* rowName, const QString& row, const QString& column)
{
    // The static's initializer runs once, so the factory is installed at the first call and not
    // again for later cells.
    static const bool installed = [] {
        QAccessible::installFactory(CellFactory);
        return true;
    }();
    (void)installed;
    cell->setProperty(kRowName, QVariant::fromValue<QObject*>(rowName));
    cell->setProperty(kRow, row);
    cell->setProperty(kColumn, column);
}

// Grouping commas and currency signs are dropped: "-1,234" becomes "マイナス1234円". Text without a
// digit gives an empty string, so no lone unit is read for a blank cell.
QString AmountWords(const QString& shown)
{
    QString digits;
    bool negative = false;
    for (QChar c : shown) {
        if (c.isDigit())
            digits += c;
        else if (c == QLatin1Char('-'))
            negative = true;
    }
    if (digits.isEmpty())
        return QString();
    return (negative ? QString::fromUtf8("マイナス") : QString()) + digits + QString::fromUtf8("円");
}
