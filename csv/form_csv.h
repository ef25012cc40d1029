#pragma once
// The CSV export window: the options of an export, the file name, and the
// button that writes the page on view. Opened modally from the main window's
// title; the options and the name stay as they were between showings.

#include <QDialog>

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

class TForm_csv : public QDialog {
    Q_OBJECT
public:
    explicit TForm_csv(QWidget* parent = nullptr);

    // Shows the window modally, centred on the desktop, and returns when it is closed.
    int ShowModal();

    // Fills an empty name field with the default name and sets the year label.
    void FormShow();
    // Lets the user pick the file name in the save-file dialog.
    void Button_refClick();
    // Asks before replacing an existing file, then exports.
    void Button_makeClick();

    QLabel* Label_year;
    TRadioGroup* RadioGroup_span;
    TRadioGroup* RadioGroup_e_flag;
    TRadioGroup* RadioGroup_tateyoko;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button_ref;
    QPushButton* Button_make;
    // The save-file dialog of the 参照 button, made on first use.
    QFileDialog* SaveDialog();
    QFileDialog* SaveDialog1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void BindHandlers();
};

// Created by the program entry after Form_main; lives until exit.
extern TForm_csv* Form_csv;
