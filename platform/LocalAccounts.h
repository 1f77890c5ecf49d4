#pragma once
// The names of this computer's own users and groups, read from /etc/passwd and /etc/group, never
// through the system's name service: that may ask a directory server (LDAP, sssd) over the
// network, and the window's thread never waits on one. The accounts a cab PC's serial ports and
// driver need (the device's group, such as "dialout", and a local user) are in those files; a name
// that is only in a directory is not found, and the callers say what they would without it.

#include <optional>
#include <string>
#include <sys/types.h>

class LocalAccounts {
public:
  // The name of a user or a group by its number; "" when the file does not name it.
  static std::string UserName(uid_t uid, const std::string& passwdFile = "/etc/passwd");
  static std::string GroupName(gid_t gid, const std::string& groupFile = "/etc/group");
  // The number of a group by its name; none when the file does not name it.
  static std::optional<gid_t> GroupId(const std::string& name, const std::string& groupFile = "/etc/group");
  // Whether this process has the group, as its effective group or one of its others (the kernel
  // says: no name service is asked).
  static bool HasGroup(gid_t gid);
};
