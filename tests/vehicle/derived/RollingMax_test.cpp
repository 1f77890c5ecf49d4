// The rolling maximum behind the peak parameters 503-508.

#include <gtest/gtest.h>

#include "vehicle/derived/VRollingMax.h"

namespace {

TEST(RollingMax, AnswersTheLargestSampleOfTheWindow) {
  // With these arguments a sample stamped s still counts at stamp s + 12000 and is gone one stamp
  // later, as the expectations below trace.
  VRollingMax tracker(1000, 12000);
  // Before any sample the answer is -99999.9.
  EXPECT_FLOAT_EQ(tracker.GetMax(), -99999.9f);
  const float first[] = {10, 20, 15, 12};
  for (uint32_t t = 1; t <= 4; ++t) tracker.AddSample(first[t - 1], t, 999.9f);
  struct Expect {
    uint32_t stamp;
    float max;
  };
  // 20, stamped 2, holds through 12002 and gives way to 15 at 12003; 12, stamped 4, goes at 12005,
  // leaving only the zeros.
  const Expect expects[] = {{5, 20}, {12002, 20}, {12003, 15}, {12004, 12}, {12005, 0}, {30000, 0}};
  size_t next = 0;
  for (uint32_t t = 5; t <= 30000; ++t) {
    tracker.AddSample(0.0f, t, 999.9f);
    if (next < std::size(expects) && expects[next].stamp == t) {
      EXPECT_FLOAT_EQ(tracker.GetMax(), expects[next].max) << "stamp " << t;
      ++next;
    }
  }
  // The expectations must be listed in stamp order, or the later ones are never reached and this
  // fails.
  EXPECT_EQ(next, std::size(expects));
}

TEST(RollingMax, SamplesAboveTheLimitAreIgnored) {
  VRollingMax rpm(1000, 12000);
  rpm.AddSample(1800.0f, 1, 9999.9f);
  rpm.AddSample(10000.0f, 2, 9999.9f);
  // NaN is ignored just as 10000 is, the latter for being above the 9999.9 limit.
  rpm.AddSample(std::numeric_limits<float>::quiet_NaN(), 3, 9999.9f);
  EXPECT_FLOAT_EQ(rpm.GetMax(), 1800.0f);
}

TEST(RollingMax, DecreasingSamplesBeyondCapacityKeepTheMaximumUntilItExpires) {
  VRollingMax tracker(8, 100);
  for (uint32_t t = 1; t <= 50; ++t) tracker.AddSample(1000.0f - static_cast<float>(t), t, 1e6f);
  EXPECT_FLOAT_EQ(tracker.GetMax(), 999.0f);
  // Long after the window, the old maximum has gone and something newer answers.
  for (uint32_t t = 51; t <= 400; ++t) tracker.AddSample(1.0f, t, 1e6f);
  EXPECT_FLOAT_EQ(tracker.GetMax(), 1.0f);
}

}  // namespace
