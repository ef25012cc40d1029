#pragma once
// A framed group of exclusive choices read and set by item index, as the
// export window's options are. Exactly one item is checked once an index has
// been set; before that, none is.

#include <QStringList>
#include <QVector>

#include "ui/widgets/widgets.h"

class QButtonGroup;
class QRadioButton;

class RadioGroup : public CaptionedGroupBox {
    Q_OBJECT
public:
    // One radio button per entry of `items`, top to bottom, with indexes from 0.
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // The index of the checked item; -1 while none is checked.
    int ItemIndex() const;
    // Checks item `index`; an index outside the items changes nothing.
    void SetItemIndex(int index);
    // The button of item `index` (0 <= index < ItemCount()), for the tab order.
    QRadioButton* Item(int index) const { return m_items.at(index); }
    int ItemCount() const { return m_items.size(); }

private:
    QButtonGroup* m_group;
    QVector<QRadioButton*> m_items;
};
