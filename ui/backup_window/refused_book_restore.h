#pragma once
// A book the start refused (a year file that cannot be read, or of a wrong
// size) is never locked out: the backups are offered over it, and a good one
// chosen there is restored before the start is tried again. Nothing changes
// unless the user chooses a backup.

#include <string>

// When the book has a backup that can be restored, asks whether to look at
// the backups (nothing is asked otherwise); when asked to, shows the restore
// window over no other window. A backup chosen and confirmed there is
// restored (RestoreBackup) and the window closes. True when the book's files
// were restored (the caller starts the book again); false when the user
// declined or closed the window, or every restore tried failed (each told).
bool OfferBackupsOverRefusedBook(const std::string& bookFolder);
