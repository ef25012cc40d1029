// The savings goal's two keys in mqvdef.txt: read from the lines the other
// keys skip, written after them, and never changing how the other keys read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/book/definitions.h"
#include "core/settings/definitions_writer.h"
#include "ui/texts/settings_texts.h"
#include "support/temp_folder.h"

namespace {

// Shift_JIS, byte by byte.
const std::string kOkozukai = "\x82\xA8\x82\xB1\x82\xC3\x82\xA9\x82\xA2"; // おこづかい
const std::string kOkashi = "\x82\xA8\x82\xA9\x82\xB5";                   // おかし
const std::string kGameki = "\x83\x51\x81\x5B\x83\x80\x8B\x40";           // ゲーム機

// Reads into new definitions, so a key missing from `bytes` leaves its field at the default and
// nothing carries over from one call to the next.
Definitions Read(const std::string& bytes)
{
    Definitions def;
    ReadDefinitionBytes(def, bytes);
    return def;
}

// A file as an older copy of the book writes it: no goal keys.
const std::string kOlderFile = "# our book\r\n"
                               "@title\r\nKODUKAI\r\n"
                               "@with_helper\r\n"
                               "@income\r\n" +
    kOkozukai +
    "\r\n"
    "@item\r\n" +
    kOkashi +
    "\r\n"
    "@tax\r\n10\r\n"
    "@base\r\n500\r\n";

TEST(SavingsGoalKeys, OlderFileReadsAsBeforeAndHasNoGoal)
{
    const Definitions def = Read(kOlderFile);
    // The caption comes back with one space behind it.
    EXPECT_EQ(def.TitleCaption, std::optional<std::string>("KODUKAI "));
    EXPECT_TRUE(def.HelperPageEnabled);
    EXPECT_EQ(def.ItemNames[0][0], kOkozukai);
    // Row 0 is the income name and counts as a row, so one @item makes two.
    EXPECT_EQ(def.RowCount[0], 2);
    EXPECT_EQ(def.ItemNames[0][1], kOkashi);
    EXPECT_EQ(def.TaxRate, 10);
    EXPECT_EQ(def.BaseAllowance, 500);
    EXPECT_FALSE(def.GoalName);
    EXPECT_FALSE(def.GoalAmount);

    // A second reading, this time asking for the pieces: no line of such a file may be taken for a
    // goal line.
    std::vector<ReadPiece> pieces;
    Definitions again;
    ReadDefinitionBytes(again, kOlderFile, &pieces);
    for (const ReadPiece& piece : pieces)
        EXPECT_NE(piece.Use, PieceUse::Goal);
}

TEST(SavingsGoalKeys, GoalLinesAnywhereLeaveTheOtherKeysAsTheyRead)
{
    const std::string goal = "@goal_name\r\n" + kGameki + "\r\n@goal_amount\r\n3000\r\n";
    // The goal lines stand first, last, and between the title's value and the next key. In the
    // third file substr cuts off the same opening lines that are written out before it, so those
    // must change together with kOlderFile.
    const std::vector<std::string> files = {
        goal + kOlderFile,
        kOlderFile + goal,
        "# our book\r\n@title\r\nKODUKAI\r\n" + goal +
            kOlderFile.substr(std::string("# our book\r\n@title\r\nKODUKAI\r\n").size()),
    };
    const Definitions older = Read(kOlderFile);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Definitions def = Read(file);
        EXPECT_EQ(def.GoalName, std::optional<std::string>(kGameki));
        EXPECT_EQ(def.GoalAmount, std::optional<int32_t>(3000));
        // With the goal taken out, the remaining fields must equal those of the file without goal
        // lines.
        def.GoalName.reset();
        def.GoalAmount.reset();
        EXPECT_TRUE(SameDefinitions(def, older));
    }
}

struct GoalCase {
    const char* name;
    std::string bytes;
    std::optional<std::string> goalName;
    std::optional<int32_t> goalAmount;
    // This is 1 where the file has no @item, since the income row counts even without a name line.
    int itemRows; // RowCount[0] as the other keys leave it
};

TEST(SavingsGoalKeys, ReadsAsTheOtherKeysLeaveTheLines)
{
    const std::string longName(21, 'a');
    // What a key line does behind another key depends on the first one: @title takes @goal_name as
    // its value, so X is left over, while @goal_name does not take @item, which then reads its own
    // name and makes 2 rows. Among the amounts, 1,500円 reads as 1500, and 2147483648, one more
    // than int32_t holds, is no value.
    const GoalCase cases[] = {
        {"both keys", "@goal_name\r\n" + kGameki + "\r\n@goal_amount\r\n3000\r\n", kGameki, 3000, 1},
        {"LF only, text behind the key", "@goal_amount please\n1,500円\n", std::nullopt, 1500, 1},
        {"a key line of the others is no goal value", "@goal_name\r\n@item\r\n" + kOkashi + "\r\n", std::nullopt,
         std::nullopt, 2},
        {"a goal key as another key's value is that value", "@title\r\n@goal_name\r\nX\r\n", std::nullopt, std::nullopt,
         1},
        {"name of 21 bytes is no value", "@goal_name\r\n" + longName + "\r\n", std::nullopt, std::nullopt, 1},
        {"name of 20 bytes", "@goal_name\r\n" + longName.substr(1) + "\r\n", longName.substr(1), std::nullopt, 1},
        {"amount beyond 32 bits", "@goal_amount\r\n2147483648\r\n", std::nullopt, std::nullopt, 1},
        {"the last one counts", "@goal_amount\r\n100\r\n@goal_amount\r\n200\r\n", std::nullopt, 200, 1},
        {"key on the last line", "@goal_amount", std::nullopt, std::nullopt, 1},
        {"empty name", "@goal_name\r\n\r\n", std::string(), std::nullopt, 1},
        {"UTF-8 file", "@goal_name\n\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE6\xA9\x9F\n", kGameki, std::nullopt, 1},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Definitions def = Read(c.bytes);
        // No value and an empty string are different results here: a blank line after @goal_name
        // is a name of no length, not a missing one.
        EXPECT_EQ(def.GoalName, c.goalName);
        EXPECT_EQ(def.GoalAmount, c.goalAmount);
        EXPECT_EQ(def.RowCount[0], c.itemRows);
    }
}

// The least definitions with a goal: income, special, tax and base are always written.
Definitions WithGoal()
{
    Definitions def;
    // One row on each page. The name on the second page stays empty, which is why @special is
    // written with a blank line behind it.
    def.RowCount[0] = 1;
    def.RowCount[1] = 1;
    def.ItemNames[0][0] = kOkozukai;
    def.GoalName = kGameki;
    def.GoalAmount = 3000;
    return def;
}

TEST(SavingsGoalKeys, WrittenAfterTheOtherKeysAndTheLinesAfterThem)
{
    DefinitionsSource source;
    // Even a line kept for after all keys goes out before the goal: it follows @base, and the goal
    // keys come behind it.
    source.Kept.push_back({"# end", DefinitionsSource::kAfterAllKeys});
    const ComposedDefinitions composed = ComposeDefinitions(WithGoal(), source);
    ASSERT_EQ(RefusalText(composed), "");
    EXPECT_EQ(composed.Bytes,
              "@income\r\n" + kOkozukai +
                  "\r\n"
                  "@special\r\n\r\n"
                  "@tax\r\n0\r\n"
                  "@base\r\n0\r\n"
                  "# end\r\n"
                  "@goal_name\r\n" +
                  kGameki +
                  "\r\n"
                  "@goal_amount\r\n3000\r\n");
}

TEST(SavingsGoalKeys, RoundTripThroughTheFile)
{
    TempFolder folder;
    const std::string path = folder / "mqvdef.txt";
    // Goal lines between the others, a note before them: rewritten at the end.
    folder.Write("mqvdef.txt", "@goal_amount\r\n10\r\n# note\r\n@income\r\n" + kOkozukai + "\r\n");
    Definitions def = Read(folder.Read("mqvdef.txt"));
    ASSERT_EQ(def.GoalAmount, std::optional<int32_t>(10));
    def.GoalName = kGameki;
    def.GoalAmount = 3000;
    // Saving keeps the note ahead of @income, drops the old lines with the amount 10 from the top
    // and writes the goal once, at the end.
    ASSERT_EQ(SaveDefinitions(path, def).Result, DefinitionsSaved::Saved);
    const std::string once = folder.Read("mqvdef.txt");
    EXPECT_EQ(once,
              "# note\r\n@income\r\n" + kOkozukai +
                  "\r\n@special\r\n\r\n@tax\r\n0\r\n@base\r\n0\r\n"
                  "@goal_name\r\n" +
                  kGameki + "\r\n@goal_amount\r\n3000\r\n");
    Definitions back;
    LoadDefinitions(back, path);
    EXPECT_TRUE(SameDefinitions(back, def));
    // Saving what was just read back must give the same bytes, so repeated saves neither move
    // lines nor double the goal.
    ASSERT_EQ(SaveDefinitions(path, back).Result, DefinitionsSaved::Saved);
    EXPECT_EQ(folder.Read("mqvdef.txt"), once);

    // Taking the goal away takes its lines away.
    back.GoalName.reset();
    back.GoalAmount.reset();
    ASSERT_EQ(SaveDefinitions(path, back).Result, DefinitionsSaved::Saved);
    EXPECT_EQ(folder.Read("mqvdef.txt"),
              "# note\r\n@income\r\n" + kOkozukai + "\r\n@special\r\n\r\n@tax\r\n0\r\n@base\r\n0\r\n");
}

TEST(SavingsGoalKeys, UnwritableNamesAreRefused)
{
    // None of these could be relied on to read back as the same name: a line such as @item behind
    // @goal_name is read as a key, a line break would split the name in two, and the reader takes
    // 20 bytes at most.
    const struct {
        const char* name;
        std::string goalName;
    } cases[] = {
        {"begins with a key", "@item"},
        {"begins with the title key", "@titleX"},
        {"holds a line break", "a\nb"},
        {"21 bytes", std::string(21, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Definitions def = WithGoal();
        def.GoalName = c.goalName;
        const ComposedDefinitions composed = ComposeDefinitions(def);
        // A refused name yields no bytes at all, not a file with the other keys in it.
        EXPECT_EQ(composed.Bytes, "");
        EXPECT_NE(RefusalText(composed), "");
    }
}

} // namespace

namespace {

// @payday is read and written as the goal keys are: from the lines the
// other keys leave, last in the file, 1 to 28 or none.
TEST(PaydayKey, ReadFromTheLinesTheOtherKeysLeave)
{
    // A value out of range also clears a payday read earlier: 10 followed by 31 leaves none, not
    // 10.
    const struct {
        const char* name;
        std::string bytes;
        std::optional<int32_t> payday;
    } cases[] = {
        {"none", "@base\r\n500\r\n", std::nullopt},
        {"the 1st", "@payday\r\n1\r\n", 1},
        {"the 28th", "@payday\r\n28\r\n", 28},
        {"the 29th is no payday", "@payday\r\n29\r\n", std::nullopt},
        {"0 is no payday", "@payday\r\n0\r\n", std::nullopt},
        {"a later out-of-range value takes it away", "@payday\r\n10\r\n@payday\r\n31\r\n", std::nullopt},
        {"as another key's value it is that value", "@title\r\n@payday\r\n5\r\n", std::nullopt},
        {"text around the number", "@payday\r\n15日\r\n", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.bytes).Payday, c.payday);
    }
    // Shows where the line went: @title took it as its caption, and the 5 after it belongs to no
    // key.
    EXPECT_EQ(Read("@title\r\n@payday\r\n5\r\n").TitleCaption, std::string("@payday "));
}

TEST(PaydayKey, WrittenLastAfterTheGoal)
{
    Definitions def = WithGoal();
    def.Payday = 25;
    const ComposedDefinitions composed = ComposeDefinitions(def);
    ASSERT_EQ(RefusalText(composed), "");
    EXPECT_EQ(composed.Bytes,
              "@income\r\n" + kOkozukai +
                  "\r\n"
                  "@special\r\n\r\n"
                  "@tax\r\n0\r\n"
                  "@base\r\n0\r\n"
                  "@goal_name\r\n" +
                  kGameki +
                  "\r\n"
                  "@goal_amount\r\n3000\r\n"
                  "@payday\r\n25\r\n");
    EXPECT_EQ(Read(composed.Bytes).Payday, 25);
    // The two have the same goal and differ in the payday, which the comparison must notice.
    EXPECT_FALSE(SameDefinitions(Read(composed.Bytes), WithGoal()));
}

} // namespace
