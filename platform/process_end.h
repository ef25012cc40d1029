#pragma once
// Ending the process at once with an exit status (start-up refusing a wrong
// clock). Tests install their own, which records the status and returns.

// Ends the process with `status` without running any further code of the
// program (nothing is saved). A test's replacement returns instead.
void EndProcess(int status);
// Installs `end` (nullptr goes back to the real end of the process).
void SetProcessEnd(void (*end)(int status));
