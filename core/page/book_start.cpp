#include "core/page/book_start.h"

#include "core/book/book.h"
#include "platform/dialogs.h"

bool StartBook(Book& book)
{
    book.date.CurrentRow = 1;
    book.date.CurrentPage = AllowancePage;
    book.LoadDefinitions();
    if (!book.OpenYear(-1)) {
        CurrentDialogs().ShowMessage("パソコンの日付設定が不正です\n日付を正しく設定してから起動して下さい");
        return false;
    }
    book.date.TodayDay = book.date.WorkDay;
    return true;
}
