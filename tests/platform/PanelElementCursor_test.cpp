// The cursor that reads a panel's own elements of a screen file in the order they were written.

#include "platform/PanelElementCursor.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <tinyxml2.h>

using namespace tinyxml2;

namespace {

// The cursor reads each element after the last one found; one missing or without a number is
// passed over and keeps the value.
TEST(PanelElementCursor, ReadsInOrderAndPassesOverWhatIsMissing) {
  XMLDocument doc;
  ASSERT_EQ(doc.Parse("<P><A>1</A><C>x</C><B>-2</B><C>4294967295</C><D>99999999999</D><A>5</A></P>"), XML_SUCCESS);
  PanelElementCursor cursor(doc.FirstChildElement("P"));
  int32_t a = 0, b = 0, c = 7, d = 7, e = 7;
  bool flag = false;
  EXPECT_TRUE(cursor.ReadInt32("A", a));
  EXPECT_FALSE(cursor.ReadInt32("Missing", e));
  EXPECT_TRUE(cursor.ReadInt32("B", b));
  EXPECT_TRUE(cursor.ReadInt32("C", c));  // the C after B, not the one before it
  EXPECT_FALSE(cursor.ReadInt32("D", d));
  EXPECT_TRUE(cursor.ReadBool("A", flag));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, -1);
  EXPECT_EQ(d, 7);
  EXPECT_EQ(e, 7);
  EXPECT_TRUE(flag);
  EXPECT_FALSE(cursor.ReadInt32("B", b)) << "nothing is read twice";

  PanelElementCursor none(nullptr);
  EXPECT_EQ(none.Next("A"), nullptr);
  EXPECT_EQ(none.Last(), nullptr);
}

}  // namespace
