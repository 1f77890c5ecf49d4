// The rules the panels' properties dialogs share: the alignment radios and the parameter list.

#include "gauges/PanelProperties.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "vehicle/catalog/VParameterList.h"

namespace {

TEST(PanelProperties, AlignmentGoesToTheRadiosAndBack) {
  // Left, centre, right; a combination with bit 1 counts as right.
  const struct { int alignment, index; } toIndex[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {6, 2}, {5, 1}};
  for (const auto& c : toIndex) EXPECT_EQ(PanelProperties::AlignmentToIndex(c.alignment), c.index) << c.alignment;
  // No radio chosen (-1), or anything else, leaves the alignment as it was.
  const struct { int index, before, after; } fromIndex[] = {{0, 2, 0}, {1, 0, 1}, {2, 1, 2}, {-1, 1, 1}, {3, 2, 2}};
  for (const auto& c : fromIndex)
    EXPECT_EQ(PanelProperties::AlignmentFromIndex(c.index, c.before), c.after) << c.index << " " << c.before;
}

class ParameterListRules : public ::testing::Test {
protected:
  void SetUp() override {
    g_parameterList.RemoveAll();
    Add("Road Speed", 84);
    Add("ATC Status", 49);
    Add("acceleration pedal", 91);
    Add("Acceleration", 500);
    Add("Zeta", 7);
    Add("Zeta", 8);  // a second definition of the same name
  }
  void TearDown() override { g_parameterList.RemoveAll(); }

  static void Add(const std::string& name, uint16_t pid) {
    auto parameter = std::make_unique<VParameter>();
    parameter->m_strName = name;
    parameter->m_wPid = pid;
    g_parameterList.AddTail(std::move(parameter));
  }
};

TEST_F(ParameterListRules, NamesStandInAlphabeticalOrderWithoutRegardToCase) {
  EXPECT_EQ(
      PanelProperties::SortedParameterNames(),
      (std::vector<std::string>{"Acceleration", "acceleration pedal", "ATC Status", "Road Speed", "Zeta", "Zeta"}));
  // Names that differ only in case still have one order.
  EXPECT_TRUE(PanelProperties::NameLess("ABC", "abc"));
  EXPECT_FALSE(PanelProperties::NameLess("abc", "ABC"));
  EXPECT_FALSE(PanelProperties::NameLess("abc", "abc"));
}

TEST_F(ParameterListRules, TheSingleChoiceIsTheFirstDefinitionWithExactlyThatName) {
  uint16_t pid = 1;
  EXPECT_TRUE(PanelProperties::PidOfName("Zeta", pid));
  EXPECT_EQ(pid, 7);
  EXPECT_FALSE(PanelProperties::PidOfName("road speed", pid));
  EXPECT_EQ(pid, 7);
}

// Clicking "Road Speed" and then "ATC Status" gives ATC Status first: the PIDs follow the list.
TEST_F(ParameterListRules, TheMultipleChoiceFollowsTheNamesAndKeepsAtMost99) {
  EXPECT_EQ(PanelProperties::PidsOfNames({"ATC Status", "No Such Name", "Road Speed"}),
            (std::vector<uint16_t>{49, 84}));

  for (int i = 0; i < 120; ++i) Add("P" + std::to_string(1000 + i), static_cast<uint16_t>(1000 + i));
  std::vector<std::string> all;
  for (int i = 0; i < 120; ++i) all.push_back("P" + std::to_string(1000 + i));
  const std::vector<uint16_t> pids = PanelProperties::PidsOfNames(all);
  ASSERT_EQ(pids.size(), size_t{99});
  EXPECT_EQ(pids.front(), 1000);
  EXPECT_EQ(pids.back(), 1098);
}

}  // namespace
