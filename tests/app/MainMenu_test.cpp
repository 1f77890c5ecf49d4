// The menu bar's rule for its pop-ups: usable while at least one of their commands is.

#include "app/MainMenu.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Entry = MainMenu::Entry;

Entry Item(unsigned id) { return Entry{Entry::Kind::Command, "item", id, {}}; }
Entry Separator() { return Entry{Entry::Kind::Separator, "", MainMenu::kNone, {}}; }
Entry Popup(std::vector<Entry> items) { return Entry{Entry::Kind::Popup, "menu", MainMenu::kNone, std::move(items)}; }

TEST(MainMenu, APopupIsUsableWhileOneOfItsCommandsIs) {
  const struct {
    const char* what;
    Entry entry;
    std::set<unsigned> enabled;
    bool expected;
  } cases[] = {
      {"every item disabled", Popup({Item(1), Separator(), Item(2)}), {}, false},
      {"one item enabled", Popup({Item(1), Separator(), Item(2)}), {2}, true},
      {"only separators", Popup({Separator()}), {}, false},
      {"empty", Popup({}), {1}, false},
      {"an enabled item in a nested pop-up", Popup({Item(1), Popup({Item(3)})}), {3}, true},
      {"a nested pop-up with nothing enabled", Popup({Item(1), Popup({Item(3)})}), {}, false},
      {"a command on the bar", Item(5), {5}, true},
      {"a disabled command on the bar", Item(5), {}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MainMenu::IsEnabled(c.entry, [&](unsigned id) { return c.enabled.count(id) > 0; }), c.expected) << c.what;
}

// Every pop-up of the real bar follows its items: enabling any one of a pop-up's commands
// enables the pop-up.
TEST(MainMenu, EachPopupOfTheBarFollowsItsItems) {
  for (const Entry& top : MainMenu::Bar()) {
    if (top.kind != Entry::Kind::Popup) continue;
    EXPECT_FALSE(MainMenu::IsEnabled(top, [](unsigned) { return false; })) << top.text;
    for (const Entry& item : top.items) {
      if (item.kind != Entry::Kind::Command) continue;
      EXPECT_TRUE(MainMenu::IsEnabled(top, [&](unsigned id) { return id == item.id; })) << top.text << " " << item.text;
    }
  }
}

}  // namespace
