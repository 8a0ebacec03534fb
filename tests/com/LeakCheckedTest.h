// SPDX-License-Identifier: GPL-3.0-or-later
// The base of every test here: whatever a test makes, it must have released by its end.
#pragma once

#include "com/ComObject.h"

#include <gtest/gtest.h>

class LeakCheckedTest : public ::testing::Test {
protected:
    void SetUp() override { liveAtStart_ = com::LiveObjects(); }
    void TearDown() override {
        EXPECT_EQ(com::LiveObjects(), liveAtStart_) << "objects made by the test are still alive";
    }

private:
    long liveAtStart_ = 0;
};

template <class Param>
class LeakCheckedParamTest : public LeakCheckedTest, public ::testing::WithParamInterface<Param> {};
