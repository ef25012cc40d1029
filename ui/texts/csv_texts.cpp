/*
 * Turns the outcome of a CSV export into one sentence: the day count for a written file, the file
 * name otherwise.
 */
#include "ui/texts/csv_texts.h"

#include "core/csv/csv_export.h"

std::string CsvClosingMessage(int32_t dataDays)
{
    const std::string count = std::to_string(dataDays);
    return "この年は、ＭＱは" + count + "回（" + count + "日）入力されています。\n変換を終了しました。";
}

std::string CsvFailureMessage(const std::string& fileName)
{
    return "ＣＳＶファイル" + fileName + "が書けません";
}

std::string CsvResultText(const CsvExportResult& result)
{
    // Any status other than Written counts as a failure.
    return result.Status == CsvStatus::Written ? CsvClosingMessage(result.DataDays)
                                               : CsvFailureMessage(result.FileName);
}
