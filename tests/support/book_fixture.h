#pragma once
// A test over a fresh book in a fresh folder on 27 August 2001, 14:07. A new
// Book holds nothing of any other, so no state needs clearing between tests.

#include <gtest/gtest.h>

#include "core/book/book.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

class BookTest : public ::testing::Test {
protected:
    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
    Book book{folder.Path()};
};
