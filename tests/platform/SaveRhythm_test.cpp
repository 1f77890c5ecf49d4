// When a file that changes on every tick is handed to the saver: at once after a quiet second,
// then at most once a second, a held-back change on the first tick after its second (changed or
// not), and what is held back taken by a stop.

#include "platform/SaveRhythm.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(SaveRhythm, AtMostOnceASecondAndNothingHeldLonger) {
  struct Tick {
    int ms;
    bool changed;
    bool due;
  };
  struct Case {
    const char* name;
    std::vector<Tick> ticks;
    bool heldAtTheStop;
  };
  const Case cases[] = {
      {"a change on every tick: the first at once, then one a second",
       {{0, true, true},
        {100, true, false},
        {900, true, false},
        {1000, true, true},
        {1900, true, false},
        {2000, true, true},
        {2100, true, false}},
       true},
      {"nothing changes: nothing is saved", {{0, false, false}, {1000, false, false}, {5000, false, false}}, false},
      {"a held-back change goes on the first tick after its second, though nothing changed then",
       {{0, true, true},
        {300, true, false},
        {600, false, false},
        {1000, false, true},
        {1100, false, false},
        {2100, false, false}},
       false},
      {"a change after a quiet second is saved at once",
       {{0, true, true}, {2500, true, true}, {2600, true, false}},
       true},
      {"late ticks: a second since the last save, not since the tick before",
       {{0, true, true}, {1700, true, true}, {2600, true, false}, {2700, true, true}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveRhythm rhythm;
    const SaveRhythm::Clock::time_point start = SaveRhythm::Clock::now();
    for (const Tick& tick : c.ticks)
      EXPECT_EQ(rhythm.Due(tick.changed, start + std::chrono::milliseconds(tick.ms)), tick.due) << "at " << tick.ms;
    EXPECT_EQ(rhythm.TakeHeldBack(), c.heldAtTheStop);
    EXPECT_FALSE(rhythm.TakeHeldBack()) << "taken once";
  }
}

}  // namespace
