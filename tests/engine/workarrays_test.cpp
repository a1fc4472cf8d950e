// Work arrays of the earth-pressure phase: obtained and released as a set.
#include <gtest/gtest.h>

#include "engine/driver.hpp"

using namespace quendo;

TEST(WorkArrays, HeldAndNotHeldRules) {
  WorkArrays work;
  EXPECT_NE(releaseWorkArrays(work), 0) << "releasing arrays that are not held fails";

  ASSERT_EQ(acquireWorkArrays(work, 2000), 0);
  for (const auto& array : work.arrays) EXPECT_EQ(array.size(), 2000u);
  EXPECT_NE(acquireWorkArrays(work, 10), 0) << "arrays still held cannot be obtained again";
  EXPECT_EQ(work.arrays[0].size(), 2000u);

  EXPECT_EQ(releaseWorkArrays(work), 0);
  for (bool held : work.held) EXPECT_FALSE(held);

  ASSERT_EQ(acquireWorkArrays(work, -5), 0) << "a negative length counts as 0";
  for (const auto& array : work.arrays) EXPECT_TRUE(array.empty());
  releaseHeldWorkArrays(work);
  for (bool held : work.held) EXPECT_FALSE(held);
  releaseHeldWorkArrays(work);  // nothing held: nothing to do, no failure
}
