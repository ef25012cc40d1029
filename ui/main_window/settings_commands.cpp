// The settings window's commands: its button beside the credit line, Ctrl+,,
// the offer to a new book, and taking up a rewritten mqvdef.txt at once.
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "core/book/book.h"
#include "core/settings/starter_definitions.h"
#include "ui/main_window/main_window.h"
#include "ui/settings_window/settings_window.h"
#include "ui/widgets/ui_fonts.h"

void MainWindow::createSettingsControls()
{
    // Bottom right, beside the credit line: no designed control is there.
    m_settingsButton = new QPushButton(QString::fromUtf8("設定"), this);
    m_settingsButton->setObjectName("settingsButton");
    m_settingsButton->setGeometry(565, 396, 36, 14);
    m_settingsButton->setFont(DesignFont(9));
    m_settingsButton->setAutoDefault(false);
    m_settingsButton->setFocusPolicy(Qt::ClickFocus);
    m_settingsButton->setToolTip(QString::fromUtf8("行の名前、タイトル、消費税率などの設定 (Ctrl+,)"));
    connect(m_settingsButton, &QPushButton::clicked, this, &MainWindow::showSettings);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), this), &QShortcut::activated, this,
            &MainWindow::showSettings);
}

bool MainWindow::editSettings(const Definitions& def, SettingsPurpose purpose)
{
    if (!m_settingsWindow)
        m_settingsWindow = new SettingsWindow(m_book.FilePath(kDefinitionsFileName), this);
    m_settingsWindow->Fill(def, purpose);
    return m_settingsWindow->ShowModal(this);
}

void MainWindow::showSettings()
{
    if (editSettings(m_book.definitions, SettingsPurpose::EditBook))
        applySettings();
}

void MainWindow::OfferSettingsToNewBook()
{
    if (editSettings(StarterDefinitions(), SettingsPurpose::NewBook))
        applySettings();
}

void MainWindow::applySettings()
{
    // A fresh record: what the old file set and the new one does not (a
    // title, the chores switch) must not linger.
    m_book.definitions = Definitions();
    m_book.LoadDefinitions();
    const Definitions& def = m_book.definitions;

    applyDefinitionTexts();
    if (def.HelperPageEnabled) {
        layOutForTwoPages();
    } else {
        // Only the allowance page is left to show.
        if (m_book.date.CurrentPage != AllowancePage) {
            m_book.date.CurrentPage = AllowancePage;
            QSignalBlocker block(m_pageGroup);
            m_pageButtons[AllowancePage]->setChecked(true);
        }
        layOutForOnePage();
    }
    showRowLabels();
    // The diary and the date are as they were: only the totals of the page
    // in view are drawn again, so the quick view keeps what was typed.
    showTotals();
}
