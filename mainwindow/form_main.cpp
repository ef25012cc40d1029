#include "mainwindow/form_main.h"

TForm_main::TForm_main(QWidget* parent) : QWidget(parent)
{
    setObjectName("Form_main");
    setWindowTitle("Form_main");
    setFixedSize(606, 410);
}
