#pragma once

#include <QDialog>

// The CSV export window: opened modally from the main window's title.
class TForm_csv : public QDialog {
    Q_OBJECT
public:
    explicit TForm_csv(QWidget* parent = nullptr);

    // Shows the window modally and returns when it is closed.
    int ShowModal();
};

// Created by the program entry after Form_main; lives until exit.
extern TForm_csv* Form_csv;
