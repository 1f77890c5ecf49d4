#pragma once
// What the file system says about serial devices: where a port's name leads, the stable names
// that udev gives USB adapters (links in /dev/serial/by-id that survive re-plugging, while
// /dev/ttyUSB0 may come back as /dev/ttyUSB1), and whether this user may open a device.

#include <string>
#include <vector>

class SerialDevices {
public:
  static constexpr const char* kStableNameFolder = "/dev/serial/by-id";
  static constexpr const char* kSerialGroup = "dialout";

  // A link in the stable-name folder and the device it leads to.
  struct StableName {
    std::string link;
    std::string device;
  };

  // The device a path leads to, links followed; "" when it leads nowhere.
  static std::string DeviceOf(const std::string& path);
  // Whether the path leads to a character device.
  static bool IsCharacterDevice(const std::string& path);
  // Whether this user may open the device for reading and writing.
  static bool MayOpen(const std::string& path);
  // The group that owns the device; "" when the path leads nowhere or the group has no name in
  // /etc/group (LocalAccounts: no name service is asked).
  static std::string GroupOf(const std::string& path);
  // Whether this user belongs to the group of /etc/group of that name (as its primary group or one
  // of its others).
  static bool IsMemberOf(const std::string& group);
  // The links in a folder that lead to character devices, sorted by the link's name. A folder
  // that does not exist (no USB adapter plugged in) has none.
  static std::vector<StableName> StableNames(const std::string& folder);
};
