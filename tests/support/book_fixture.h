#pragma once
// A test over a fresh book folder on 27 August 2001, 14:07, with the
// process-wide ledger state cleared before and after.

#include <gtest/gtest.h>

#include "platform/app_folder.h"
#include "support/fake_clock.h"
#include "support/ledger_reset.h"
#include "support/temp_folder.h"

class BookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetLedgerState();
        SetApplicationFolder(folder.Path());
    }
    void TearDown() override { ResetLedgerState(); }

    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
};
