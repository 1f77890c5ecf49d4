// The parameter lists of the panels that show several parameters, as a screen file holds them: a
// count and one Param per entry, read back whatever the count says, and cut to what a panel keeps.

#include "gauges/PanelPidList.h"

#include <gtest/gtest.h>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "platform/PanelElementCursor.h"

using namespace tinyxml2;

namespace {

// Builds n consecutive Param elements with Ids counting up from first; for example, Params(3)
// gives Ids 1, 2 and 3, and Numbers(3) below gives the list {1, 2, 3} that Read should return for
// them.
std::string Params(int n, int first = 1) {
  std::string xml;
  for (int i = 0; i < n; ++i) xml += "<Param Id=\"" + std::to_string(first + i) + "\"/>";
  return xml;
}

std::vector<uint16_t> Numbers(int n, int first = 1) {
  std::vector<uint16_t> v;
  for (int i = 0; i < n; ++i) v.push_back(static_cast<uint16_t>(first + i));
  return v;
}

TEST(PanelPidList, ReadsWhatTheCountSaysAndTheElementsHold) {
  struct Case {
    const char* name;
    int32_t nCount;
    std::string params;
    std::vector<uint16_t> expected;
    const char* lastId;  // the Id of the element the cursor is left on; "" for the one before the list
  };
  // Numbers keep only their low 16 bits: 65620 − 65536 = 84, and −1 becomes 65535. Past 99 entries
  // the list is cut, yet the cursor still passes over the remaining elements, so 150 elements
  // leave it on Id 150.
  const Case cases[] = {
      {"as written", 3, Params(3), Numbers(3), "3"},
      {"fewer elements than the count stop at the first missing", 5, Params(2), Numbers(2), "2"},
      {"more elements than the count", 2, Params(4), Numbers(2), "2"},
      {"a count of 0 keeps the list", 0, Params(3), {7, 8}, ""},
      {"a negative count keeps the list", -4, Params(3), {7, 8}, ""},
      {"no element keeps the list", 3, "", {7, 8}, ""},
      {"99 are kept", 99, Params(99), Numbers(99), "99"},
      {"beyond 99 the rest is passed over to the last", 150, Params(150), Numbers(99), "150"},
      {"a count beyond the elements", 2147483647, Params(120), Numbers(99), "120"},
      {"numbers keep their low 16 bits", 2, "<Param Id=\"65620\"/><Param Id=\"-1\"/>", {84, 65535}, "-1"},
      {"a Param without a number reads 0", 2, "<Param/><Param Id=\"x\"/>", {0, 0}, "x"},
      {"other elements between are skipped", 2, "<Param Id=\"5\"/><Other/><Param Id=\"6\"/>", {5, 6}, "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XMLDocument doc;
    // The Count element, with an empty Id, stands before the list, so a Read that takes no Param
    // leaves the cursor on it and the expected Id is "".
    ASSERT_EQ(doc.Parse(("<Panel><Count Id=\"\"/>" + c.params + "</Panel>").c_str()), XML_SUCCESS);
    PanelElementCursor cursor(doc.FirstChildElement("Panel"));
    // Read goes on from where the cursor stands, so the cursor is first moved onto the Count
    // element, as a panel reader would do before the list.
    ASSERT_NE(cursor.Next("Count"), nullptr);
    // The list starts out non-empty so that the cases which keep it can be told apart from cases
    // that clear it.
    std::vector<uint16_t> pids{7, 8};
    PanelPidList::Read(cursor, c.nCount, "Id", pids);
    EXPECT_EQ(pids, c.expected);
    EXPECT_STREQ(cursor.Last()->Attribute("Id") ? cursor.Last()->Attribute("Id") : "", c.lastId);
  }
}

TEST(PanelPidList, WritesOneParamPerEntryAndTheDialogsListIsNeverEmpty) {
  XMLDocument doc;
  XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  // An empty list writes nothing and returns null; otherwise Write returns the last Param it
  // added, here PID 110, which follows 190.
  EXPECT_EQ(PanelPidList::Write(doc, panel, "PID", {}), nullptr);
  XMLElement* last = PanelPidList::Write(doc, panel, "PID", {190, 110});
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->IntAttribute("PID"), 110);
  EXPECT_EQ(panel->FirstChildElement("Param")->IntAttribute("PID"), 190);
  EXPECT_EQ(panel->FirstChildElement("Param")->NextSiblingElement(), last);

  // OrDefault gives {84} for an empty list and cuts a longer one to 99 entries, so 120 numbers
  // become the first 99.
  EXPECT_EQ(PanelPidList::OrDefault({}), std::vector<uint16_t>{84});
  EXPECT_EQ(PanelPidList::OrDefault({190, 110}), (std::vector<uint16_t>{190, 110}));
  EXPECT_EQ(PanelPidList::OrDefault(Numbers(120)), Numbers(99));
}

}  // namespace
