// The names of local users and groups come from the files alone, line by line; lines that are not
// entries are passed over.

#include "platform/LocalAccounts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/TempWorkDir.h"

namespace {

// Only well-formed lines are entries: the comment, the blank line, the line without fields, the
// entry with an empty name (uid 7) and the one whose uid is "12a" are passed over, and the last
// line is read though no newline ends it.
TEST(LocalAccounts, NamesAndNumbersComeFromTheFiles) {
  TempWorkDir dir;
  WriteFileBytes("passwd",
                 "root:x:0:0:root:/root:/bin/bash\n"
                 "# a note\n"
                 "\n"
                 "broken line\n"
                 ":x:7:7::/:/bin/sh\n"
                 "driver:x:1000:1000:Cab PC,,,:/home/driver:/bin/bash\n"
                 "odd:x:12a:5::/:/bin/sh\n"
                 "last:x:1001:1001::/home/last:/bin/sh");
  WriteFileBytes("group", "root:x:0:\ndialout:x:20:driver\nplugdev:x:46:driver,last\n");
  const struct {
    uid_t uid;
    const char* name;
  } users[] = {{0, "root"}, {1000, "driver"}, {1001, "last"}, {7, ""}, {12, ""}, {4242, ""}};
  for (const auto& u : users) EXPECT_EQ(LocalAccounts::UserName(u.uid, "passwd"), u.name) << u.uid;
  EXPECT_EQ(LocalAccounts::GroupName(20, "group"), "dialout");
  EXPECT_EQ(LocalAccounts::GroupName(21, "group"), "");
  EXPECT_EQ(LocalAccounts::GroupId("plugdev", "group"), gid_t{46});
  // Names match whole: "dial" does not find "dialout".
  EXPECT_EQ(LocalAccounts::GroupId("dial", "group"), std::nullopt);
  // A file that is not there gives no id and, below, no name.
  EXPECT_EQ(LocalAccounts::GroupId("dialout", "missing"), std::nullopt);
  EXPECT_EQ(LocalAccounts::UserName(0, "missing"), "");
}

TEST(LocalAccounts, ThisProcessHasItsOwnGroup) {
  EXPECT_TRUE(LocalAccounts::HasGroup(::getegid()));
  // (gid_t)-2 is expected to be none of this process's groups.
  EXPECT_FALSE(LocalAccounts::HasGroup(static_cast<gid_t>(-2)));
}

}  // namespace
