/*
 * Answers questions about serial devices from the file system: where a path leads, who owns a
 * device, whether this user may open it, and which stable links exist. Every function returns an
 * empty or false answer instead of throwing.
 */
#include "platform/SerialDevices.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/LocalAccounts.h"

std::string SerialDevices::DeviceOf(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  // canonical follows every link and fails on a dangling one, which then gives "".
  const std::filesystem::path device = std::filesystem::canonical(path, error);
  return error ? std::string() : device.string();
}

bool SerialDevices::IsCharacterDevice(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

bool SerialDevices::MayOpen(const std::string& path) {
  // AT_EACCESS checks the effective user and group IDs, not the real ones.
  return !path.empty() && ::faccessat(AT_FDCWD, path.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
}

std::string SerialDevices::GroupOf(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return LocalAccounts::GroupName(st.st_gid);
}

bool SerialDevices::IsMemberOf(const std::string& name) {
  const std::optional<gid_t> gid = LocalAccounts::GroupId(name);
  return gid && LocalAccounts::HasGroup(*gid);
}

std::vector<SerialDevices::StableName> SerialDevices::StableNames(const std::string& folder) {
  std::vector<StableName> names;
  std::error_code error;
  // A folder that cannot be opened sets the error before the first pass and yields an empty list.
  // A read error stops the loop and keeps the links already found.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string link = it->path().string();
    // stat follows the link, so a link is kept when its target is a character device.
    if (!IsCharacterDevice(link)) continue;
    const std::string device = DeviceOf(link);
    if (!device.empty()) names.push_back({link, device});
  }
  // Directory order is unspecified, so sorting gives callers a stable order.
  std::sort(names.begin(), names.end(), [](const StableName& a, const StableName& b) { return a.link < b.link; });
  return names;
}
