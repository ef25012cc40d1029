/*
 * Builds the definitions offered to a new book, converting each name to Shift_JIS and appending it
 * at its page's RowCount, so names and count stay in step.
 */
#include "core/settings/starter_definitions.h"

#include "core/book/calendar.h"
#include "platform/sjis.h"

Definitions StarterDefinitions()
{
    Definitions def; // RowCount starts at 0: the loops count every row, row 0 included
    const char* const items[] = {"おこづかい", "おかし", "本", "文具", "おもちゃ", "ふめい金"};
    const char* const chores[] = {"ボーナス", "おつかい", "そうじ", "おさらあらい", "せんたくもの"};
    // List order is row order: おこづかい lands in row 0, ふめい金 in row 5.
    for (const char* name : items)
        def.ItemNames[AllowancePage][def.RowCount[AllowancePage]++] = Utf8ToSjis(name);
    for (const char* name : chores)
        def.ItemNames[ChoresPage][def.RowCount[ChoresPage]++] = Utf8ToSjis(name);
    def.HelperPageEnabled = true;
    def.TaxRate = 10;
    def.BaseAllowance = 500;
    return def;
}
