/*
 * Measures savings against the goal and words the result; without a goal above 0 the progress
 * stays at its defaults and both texts are empty.
 */
#include "core/savings/goal_progress.h"

#include "core/book/amount_text.h"
#include "core/book/definitions.h"

GoalProgress ComputeGoalProgress(const Definitions& def, int64_t saved)
{
    GoalProgress progress;
    if (!def.GoalAmount || *def.GoalAmount <= 0)
        return progress;
    progress.Set = true;
    progress.Name = def.GoalName.value_or(std::string());
    progress.Goal = *def.GoalAmount;
    progress.Saved = saved;
    progress.Reached = saved >= progress.Goal;
    progress.Left = progress.Reached ? 0 : progress.Goal - saved;
    // The division rounds down, so 1999 of 2000 gives 999 and 1000 appears only once the goal is
    // reached. Negative savings show as 0.
    if (saved <= 0)
        progress.Permille = 0;
    else
        progress.Permille = progress.Reached ? 1000 : static_cast<int>(saved * 1000 / progress.Goal);
    // Adding the base less 1 rounds up: 1800 left at 500 a month is 2299 / 500 = 4.
    if (!progress.Reached && def.BaseAllowance > 0)
        progress.MonthsLeft = (progress.Left + def.BaseAllowance - 1) / def.BaseAllowance;
    return progress;
}

std::string GoalLeftText(const GoalProgress& progress)
{
    if (!progress.Set)
        return "";
    if (progress.Reached)
        return "目標達成！おめでとう！";
    return "あと" + YenText(progress.Left);
}

std::string MonthsLeftText(const GoalProgress& progress)
{
    if (!progress.MonthsLeft)
        return "";
    return "おこづかい あと" + std::to_string(*progress.MonthsLeft) + "か月分";
}
