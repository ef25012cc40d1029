#pragma once
// The window's words for what the backups and restores of core/backup.h
// report (UTF-8).

#include <string>

#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"

// Why `check` refuses a backup, short, for "file（why）"; empty for a good one.
std::string BackupCheckReason(const BackupCheck& check);

// What a start's or a restore's copy has to tell: a copy that failed, or
// files it left out; empty when there is nothing to tell.
std::string BackupOutcomeText(const BackupOutcome& outcome);

// The message telling of a failed restore; empty for Restored.
std::string RestoreFailureText(const RestoreOutcome& outcome);

// The start's message after settling a restore a kill cut short; empty when
// there is nothing to tell (no restore, or one undone before it changed anything).
std::string RestoreSettleText(const RestoreSettle& settle);
