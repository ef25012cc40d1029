#pragma once
// Stands in for the window's question when the year being left cannot be
// written in full: answers with `goOn` and keeps the files it was shown.

#include <string>
#include <vector>

#include "core/page/year_save_guard.h"

struct LeaveAnswers {
    bool goOn = false; // false: stay in the year (OK); true: go on without the files (Cancel)
    std::vector<std::vector<std::string>> asked;

    LeaveDespiteFailedSave Decide()
    {
        return [this](const std::vector<std::string>& unwritten) {
            asked.push_back(unwritten);
            return goOn;
        };
    }
};
