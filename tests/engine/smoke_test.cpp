/*
 * Checks that the entry point refuses a pair of zero arguments.
 */
#include <gtest/gtest.h>

#include "quendo/quendo.h"

TEST(EntryPoint, RefusesOtherArguments) { EXPECT_EQ(IQUENDO(0, 0), QUENDO_STATUS_WRONG_ARGS); }
