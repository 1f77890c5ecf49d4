// Choosing catalogue parameters by name, as the properties dialogs' parameter lists do.

#include "vehicle/catalog/ParameterChoice.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "vehicle/catalog/VParameterList.h"

namespace {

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
      ParameterChoice::SortedParameterNames(),
      (std::vector<std::string>{"Acceleration", "acceleration pedal", "ATC Status", "Road Speed", "Zeta", "Zeta"}));
  // Names that differ only in case still have one order.
  EXPECT_TRUE(ParameterChoice::NameLess("ABC", "abc"));
  EXPECT_FALSE(ParameterChoice::NameLess("abc", "ABC"));
  EXPECT_FALSE(ParameterChoice::NameLess("abc", "abc"));
}

TEST_F(ParameterListRules, TheSingleChoiceIsTheFirstDefinitionWithExactlyThatName) {
  uint16_t pid = 1;
  EXPECT_TRUE(ParameterChoice::PidOfName("Zeta", pid));
  EXPECT_EQ(pid, 7);
  EXPECT_FALSE(ParameterChoice::PidOfName("road speed", pid));
  EXPECT_EQ(pid, 7);
}

// Clicking "Road Speed" and then "ATC Status" gives ATC Status first: the PIDs follow the list.
TEST_F(ParameterListRules, TheMultipleChoiceFollowsTheNamesAndKeepsAtMost99) {
  EXPECT_EQ(ParameterChoice::PidsOfNames({"ATC Status", "No Such Name", "Road Speed"}),
            (std::vector<uint16_t>{49, 84}));

  for (int i = 0; i < 120; ++i) Add("P" + std::to_string(1000 + i), static_cast<uint16_t>(1000 + i));
  std::vector<std::string> all;
  for (int i = 0; i < 120; ++i) all.push_back("P" + std::to_string(1000 + i));
  const std::vector<uint16_t> pids = ParameterChoice::PidsOfNames(all);
  ASSERT_EQ(pids.size(), size_t{99});
  EXPECT_EQ(pids.front(), 1000);
  EXPECT_EQ(pids.back(), 1098);
}

}  // namespace
