/*
 * Builds a captioned push button with tooltip and spoken name; the parent owns it, so callers need
 * not delete the pointer they get.
 */
#include "ui/widgets/command_button.h"

#include <QPushButton>

QPushButton* CommandButton(QWidget* parent, const char* objectName, const char* caption, const char* hint)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setToolTip(QString::fromUtf8(hint));
    button->setAccessibleName(QString::fromUtf8(caption).remove(QChar(0x2026)));
    return button;
}
