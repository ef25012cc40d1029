#pragma once
// What the print button does once the printer is chosen: the statement of
// the allowance page and, with the chores page on, the check sheet and the
// summary, each as one document on the current printer; the user is told
// the outcome with a message.

void SendMonthReports();
