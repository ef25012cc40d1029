/*
 * Gives each button its list position both as its id in group_ and as its place in items_, so
 * reading and setting use the same index.
 */
#include "csv/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent)
    , group_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 4, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_->addButton(button, i);
        layout->addWidget(button);
        items_.push_back(button);
    }
}

int TRadioGroup::ItemIndex() const
{
    // This is -1 while no button is checked.
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index outside the list leaves the choice as it is.
    if (index >= 0 && index < items_.size())
        items_[index]->setChecked(true);
}
