#pragma once
// What the CSV export window tells when an export ends.

#include <cstdint>
#include <string>

struct CsvExportResult;

// "この年は、ＭＱはN回（N日）入力されています。\n変換を終了しました。"
std::string CsvClosingMessage(int32_t dataDays);
// "ＣＳＶファイル" + name + "が書けません"
std::string CsvFailureMessage(const std::string& fileName);
// The closing message of a written file, the failure message of another.
std::string CsvResultText(const CsvExportResult& result);
