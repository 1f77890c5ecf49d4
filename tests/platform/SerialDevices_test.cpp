// Serial devices as the file system shows them: the stable names in a folder of links (the box's
// pseudo-terminal stands for a USB adapter), where a name leads, and who may open a device.

#include "platform/SerialDevices.h"

#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "tests/support/BoxSimulator.h"
#include "tests/support/TempWorkDir.h"

namespace {

// A folder of links as udev keeps one: links to the device, a dangling link (an adapter that was
// just unplugged), a link to a plain file and a plain file. Only the links to the device count.
TEST(SerialDevices, StableNamesAreTheLinksToCharacterDevices) {
  BoxSimulator box;
  ASSERT_TRUE(box.OpenPty());
  const std::string device = SerialDevices::DeviceOf(box.PortPath());
  ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;

  TempWorkDir dir;
  MakeFolder("by-id");
  WriteFileBytes("plain", "x");
  std::filesystem::create_symlink(device, "by-id/usb-Quillbrook_QX201-if00");
  std::filesystem::create_symlink(box.PortPath(), "by-id/usb-A-link-to-a-link");
  std::filesystem::create_symlink(dir.Path() + "/gone", "by-id/usb-Unplugged");
  std::filesystem::create_symlink(dir.Path() + "/plain", "by-id/usb-Not-A-Device");
  WriteFileBytes("by-id/notes", "not a link");

  const auto names = SerialDevices::StableNames(dir.Path() + "/by-id");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].link, dir.Path() + "/by-id/usb-A-link-to-a-link");
  EXPECT_EQ(names[1].link, dir.Path() + "/by-id/usb-Quillbrook_QX201-if00");
  EXPECT_EQ(names[0].device, device);
  EXPECT_EQ(names[1].device, device);

  EXPECT_TRUE(SerialDevices::StableNames(dir.Path() + "/no-such-folder").empty());
  EXPECT_EQ(SerialDevices::DeviceOf(dir.Path() + "/by-id/usb-Unplugged"), "");
  EXPECT_FALSE(SerialDevices::IsCharacterDevice(dir.Path() + "/plain"));
  EXPECT_TRUE(SerialDevices::IsCharacterDevice(box.PortPath()));
}

TEST(SerialDevices, WhoMayOpenADevice) {
  BoxSimulator box;
  ASSERT_TRUE(box.OpenPty());
  // The pseudo-terminal is this user's own.
  EXPECT_TRUE(SerialDevices::MayOpen(box.PortPath()));
  EXPECT_FALSE(SerialDevices::MayOpen("/dev/tyrna-no-such-port"));
  EXPECT_FALSE(SerialDevices::MayOpen(""));
  EXPECT_EQ(SerialDevices::GroupOf("/dev/tyrna-no-such-port"), "");

  const group* own = ::getgrgid(::getegid());
  ASSERT_TRUE(own);
  EXPECT_TRUE(SerialDevices::IsMemberOf(own->gr_name));
  EXPECT_FALSE(SerialDevices::IsMemberOf("tyrna-no-such-group"));
}

TEST(SerialDevices, AFileWithoutPermissionsMayNotBeOpened) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may open any device";
  TempWorkDir dir;
  WriteFileBytes("locked", "x");
  ::chmod("locked", 0);
  EXPECT_FALSE(SerialDevices::MayOpen("locked"));
}

}  // namespace
