#pragma once
// The CSV export window: the options of an export, the file name, and the
// button that writes the page on view of a book. Opened modally from the main
// window's title; the options and the name stay as they were between showings.

#include <QDialog>

class Book;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class RadioGroup;

class CsvExportWindow : public QDialog {
    Q_OBJECT
public:
    // Exports from `book`, which must outlive the window. Each showing reads
    // the book's working date and REC path afresh.
    explicit CsvExportWindow(Book& book, QWidget* parent = nullptr);

    // Shows the window modally, centred on the desktop, and returns when it is closed.
    int ShowModal();

protected:
    // Fills an empty name field with the default name and sets the year label.
    void showEvent(QShowEvent* event) override;

private slots:
    // Lets the user pick the file name in the save-file dialog; Cancel keeps the name.
    void chooseFileName();
    // Asks before replacing an existing file, then exports and shows the
    // closing or the failure message.
    void exportCsv();

private:
    void createControls();
    // The save-file dialog of the browse button, made on first use.
    QFileDialog* saveDialog();

    Book& m_book;
    QLabel* m_yearLabel = nullptr;
    RadioGroup* m_spanGroup = nullptr;
    RadioGroup* m_daysGroup = nullptr;
    RadioGroup* m_layoutGroup = nullptr;
    QLabel* m_pageLabel = nullptr;
    QLabel* m_fileNameLabel = nullptr;
    QLineEdit* m_fileNameEdit = nullptr;
    QPushButton* m_browseButton = nullptr;
    QPushButton* m_makeButton = nullptr;
    QFileDialog* m_saveDialog = nullptr;
    // The file name of each page, kept while the other page is exported.
    QString m_pageFileNames[2];
    int m_shownPage = -1;
};
