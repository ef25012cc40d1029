#pragma once
// Back to the zero state of process start: the ledger, the diary flags, the
// year paths and the working date are process-wide.

#include <cstring>

#include "ledger/ledger.h"

inline void ResetLedgerState()
{
    std::memset(Ledger, 0, sizeof Ledger);
    std::memset(DiaryFlags, 0, sizeof DiaryFlags);
    RecPath.clear();
    TimPath.clear();
    HlpPath.clear();
    HltPath.clear();
    WorkingDate = WorkingDateRecord();
}
