#include "csv/form_csv.h"

TForm_csv* Form_csv = nullptr;

TForm_csv::TForm_csv(QWidget* parent)
    : QDialog(parent)
{
}

int TForm_csv::ShowModal()
{
    return exec();
}
