/*
 * Stacks radio buttons in a frame and uses the position in the list as each button's id, so the
 * button group's checked id is directly the item index.
 */
#include "ui/widgets/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : CaptionedGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 4, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_group->addButton(button, i);
        layout->addWidget(button);
        m_items.push_back(button);
    }
}

int RadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    // Checking one button makes the exclusive group uncheck the previous one.
    if (index >= 0 && index < m_items.size())
        m_items[index]->setChecked(true);
}
