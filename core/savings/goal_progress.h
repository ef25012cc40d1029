#pragma once
// The savings goal (@goal_name, @goal_amount) against what has been saved,
// and its words.

#include <cstdint>
#include <optional>
#include <string>

struct Definitions;

// The savings goal against what has been saved.
struct GoalProgress {
    bool Set = false; // a goal of more than 0 yen is defined
    std::string Name; // Shift_JIS, may be empty
    int64_t Goal = 0;
    int64_t Saved = 0; // the savings (core/savings)
    int64_t Left = 0;  // Goal - Saved, 0 once reached
    bool Reached = false;
    int Permille = 0; // Saved / Goal in thousandths, 0 to 1000
    // Months of the base allowance (@base) it takes to save what is left
    // (rounded up); none without a base allowance above 0 or once reached.
    std::optional<int64_t> MonthsLeft;
};

// The progress of the goal of `def` with `saved` yen put by.
GoalProgress ComputeGoalProgress(const Definitions& def, int64_t saved);

// The progress as the windows say it (UTF-8): "あと¥1,800" (the yen sign
// is U+00A5), or "目標達成！おめでとう！" once reached; empty without a goal.
std::string GoalLeftText(const GoalProgress& progress);
// "おこづかい あと4か月分", or empty when MonthsLeft is none.
std::string MonthsLeftText(const GoalProgress& progress);
