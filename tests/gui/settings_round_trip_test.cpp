// The settings window's OK with nothing changed writes back what was read:
// definition files a text editor may leave (an empty title, a goal name
// without an amount, a goal of 0, an empty last note line, a TAB in a name,
// a long UTF-8 title) go through the real window and are read again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

#include "core/book/definitions.h"
#include "platform/qt/qt_text.h"
#include "support/recording_dialogs.h"
#include "support/temp_folder.h"
#include "ui/settings_window/settings_window.h"

namespace {

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::string kA = "\x82\xA0"; // あ in Shift_JIS

struct RoundTrip {
    const char* name;
    std::string file;
    std::function<void(const Definitions&)> check; // on the file as read back after OK
};

class SettingsRoundTripTest : public ::testing::Test {
protected:
    // Opens the window over `file`, presses OK without changing anything;
    // true when it was taken (no refusal, the file written).
    bool OkUnchanged(const std::string& file, Definitions& after)
    {
        folder.Write("mqvdef.txt", file);
        Definitions before;
        LoadDefinitions(before, folder / "mqvdef.txt");
        SettingsWindow window(folder / "mqvdef.txt");
        window.Fill(before, SettingsPurpose::EditBook);
        dialogs.Clear();
        QTest::mouseClick(window.findChild<QPushButton*>("okButton"), Qt::LeftButton);
        LoadDefinitions(after, folder / "mqvdef.txt");
        return dialogs.shown.empty() && window.result() == QDialog::Accepted;
    }

    TempFolder folder;
    RecordingDialogs dialogs;
};

TEST_F(SettingsRoundTripTest, OkWithNothingChangedKeepsWhatWasRead)
{
    const RoundTrip cases[] = {
        {"an empty @title", "@title\r\n\r\n@item\r\nx\r\n",
         [](const Definitions& d) {
             ASSERT_TRUE(d.TitleCaption.has_value());
             EXPECT_EQ(*d.TitleCaption, " ");
         }},
        {"an empty @sub1_title", "@sub1_title\r\n\r\n@item\r\nx\r\n",
         [](const Definitions& d) {
             ASSERT_TRUE(d.Sub1Title.has_value());
             EXPECT_EQ(*d.Sub1Title, "");
         }},
        {"a @goal_name without @goal_amount", "@item\r\nx\r\n@goal_name\r\ngame\r\n",
         [](const Definitions& d) {
             ASSERT_TRUE(d.GoalName.has_value());
             EXPECT_EQ(*d.GoalName, "game");
             EXPECT_FALSE(d.GoalAmount.has_value());
         }},
        {"an untouched @goal_amount of 0", "@item\r\nx\r\n@goal_amount\r\n0\r\n",
         [](const Definitions& d) {
             ASSERT_TRUE(d.GoalAmount.has_value());
             EXPECT_EQ(*d.GoalAmount, 0);
         }},
        {"an empty last @sheetdoc", "@item\r\nx\r\n@sheetdoc\r\nfirst\r\n@sheetdoc\r\n\r\n",
         [](const Definitions& d) {
             ASSERT_EQ(d.SheetNoteCount, 2);
             EXPECT_EQ(d.SheetNotes[0], "first");
             EXPECT_EQ(d.SheetNotes[1], "");
         }},
        {"an empty last @listdoc", "@item\r\nx\r\n@listdoc\r\nfirst\r\n@listdoc\r\n\r\n",
         [](const Definitions& d) {
             ASSERT_EQ(d.ListNoteCount, 2);
             EXPECT_EQ(d.ListNotes[1], "");
         }},
        {"a TAB in a name", "@item\r\nsweets\tcake\r\n@income\r\nin\tcome\r\n",
         [](const Definitions& d) {
             EXPECT_EQ(d.ItemNames[0][1], "sweets\tcake");
             EXPECT_EQ(d.ItemNames[0][0], "in\tcome");
         }},
        // 300 あ in UTF-8: 600 bytes in Shift_JIS, cut at 509 bytes, which
        // would split the 255th あ: it goes whole.
        {"a UTF-8 title longer than 509 bytes", "@title\r\n" + Repeat("\xE3\x81\x82", 300) + "\r\n",
         [](const Definitions& d) {
             ASSERT_TRUE(d.TitleCaption.has_value());
             EXPECT_EQ(*d.TitleCaption, Repeat(kA, 254) + " ");
         }},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        Definitions after;
        EXPECT_TRUE(OkUnchanged(c.file, after)) << (dialogs.shown.empty() ? "" : dialogs.shown[0].text);
        c.check(after);
    }
}

// The long title as the window shows it: whole characters only, so a
// changed title can be written back too.
TEST_F(SettingsRoundTripTest, ALongUtf8TitleIsNeverCutMidCharacter)
{
    folder.Write("mqvdef.txt", "@title\r\n" + Repeat("\xE3\x81\x82", 300) + "\r\n");
    Definitions read;
    LoadDefinitions(read, folder / "mqvdef.txt");
    SettingsWindow window(folder / "mqvdef.txt");
    window.Fill(read, SettingsPurpose::EditBook);
    auto* title = window.findChild<QLineEdit*>("titleEdit");
    EXPECT_EQ(title->text(), QString(254, QChar(0x3042)));
    title->setText(title->text().left(200));
    QTest::mouseClick(window.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.empty());
    Definitions after;
    LoadDefinitions(after, folder / "mqvdef.txt");
    EXPECT_EQ(after.TitleCaption.value_or(""), Repeat(kA, 200) + " ");
}

// A TAB pasted into a name shows and is written as a space; a TAB left in
// the file by an editor stays while its field is left alone (see above).
TEST_F(SettingsRoundTripTest, APastedTabBecomesASpaceAndNeverBlocksOk)
{
    folder.Write("mqvdef.txt", "@item\r\nx\r\n");
    Definitions read;
    LoadDefinitions(read, folder / "mqvdef.txt");
    SettingsWindow window(folder / "mqvdef.txt");
    window.Fill(read, SettingsPurpose::EditBook);
    auto* name = window.findChild<QLineEdit*>("itemName1");
    name->selectAll();
    name->insert(QStringLiteral("ab\tcd")); // as a paste inserts it
    EXPECT_EQ(name->text(), "ab cd");
    QTest::mouseClick(window.findChild<QPushButton*>("okButton"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.empty());
    Definitions after;
    LoadDefinitions(after, folder / "mqvdef.txt");
    EXPECT_EQ(after.ItemNames[0][1], "ab cd");
}

// Removing a row says which amounts now show under which name.
TEST_F(SettingsRoundTripTest, RemovingARowSaysWhichAmountsMove)
{
    struct Case {
        const char* name;
        int removed;
        const char* warning;
    };
    const Case cases[] = {
        {"a middle row", 2,
         "「b」の行を消しました。金額は行の番号についたままなので、次の金額は名前がかわります：\n"
         "2 行目の金額 → 「c」\n3 行目の金額 → 名前なし（見えなくなります）"},
        {"the last row", 3,
         "「c」の行を消しました。金額は行の番号についたままなので、ほかの行の金額はそのままです。"
         "3 行目に記録した金額は、名前のない行になって見えなくなります（行を足して名前をつけると、また見えます）。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write("mqvdef.txt", "@item\r\na\r\n@item\r\nb\r\n@item\r\nc\r\n");
        Definitions read;
        LoadDefinitions(read, folder / "mqvdef.txt");
        SettingsWindow window(folder / "mqvdef.txt");
        window.Fill(read, SettingsPurpose::EditBook);
        QTest::mouseClick(window.findChild<QAbstractButton*>(QString("itemRemove%1").arg(c.removed)), Qt::LeftButton);
        EXPECT_EQ(window.findChild<QLabel*>("itemRowWarning")->text(), QString::fromUtf8(c.warning));
    }
}

} // namespace
