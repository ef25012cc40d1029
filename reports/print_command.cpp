/*
 * Defines the print button's entry point, which leaves `parent` untouched.
 */
#include "reports/print_command.h"

#include <QWidget>

void PrintMonthReports(QWidget* parent)
{
    (void)parent;
}
