#include <QApplication>

#include "mainwindow/form_main.h"
#include "platform/qt_dialogs.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtDialogs dialogs;
    SetDialogs(&dialogs);
    TForm_main form;
    form.show();
    app.exec();
    return 0;
}
