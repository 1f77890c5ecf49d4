/*
 * Finds users' and groups' names and numbers by reading a passwd- or group-format file whole and
 * returning the first line whose name or number matches; group membership is asked of the kernel
 * with getegid and getgroups.
 */
#include "platform/LocalAccounts.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "platform/WholeFile.h"

namespace {

// One line of a passwd or group file: its name (the first field) and its number (the third).
struct Entry {
  std::string name;
  unsigned long number = 0;
};

// The first line of the file whose name and number match (match takes them); none when no line
// does or the file cannot be read.
template <typename Match>
std::optional<Entry> Find(const std::string& file, Match match) {
  const WholeFile read = WholeFile::Read(file);
  if (read.GetState() != WholeFile::State::Read) return std::nullopt;
  std::string_view rest(read.Bytes());
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // Rest is advanced before any continue below, so a skipped line is never read again; a last
    // line without a newline is still handled and then ends the loop.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // name:password:number:...
    const size_t first = line.find(':');
    if (first == std::string_view::npos || first == 0) continue;
    const size_t second = line.find(':', first + 1);
    if (second == std::string_view::npos) continue;
    const size_t third = line.find(':', second + 1);
    // In "dialout:x:20:alice", first is 7, second 9 and third 12, so digits is "20" and name
    // "dialout"; with no third colon the field runs to the line's end.
    const std::string_view digits =
        line.substr(second + 1, third == std::string_view::npos ? std::string_view::npos : third - second - 1);
    unsigned long number = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole field must be digits: an empty field, a sign or "20a" skips the line.
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size()) continue;
    const std::string_view name = line.substr(0, first);
    if (match(name, number)) return Entry{std::string(name), number};
  }
  return std::nullopt;
}

std::string NameOf(unsigned long number, const std::string& file) {
  const auto entry = Find(file, [number](std::string_view, unsigned long n) { return n == number; });
  return entry ? entry->name : std::string();
}

}  // namespace

std::string LocalAccounts::UserName(uid_t uid, const std::string& passwdFile) { return NameOf(uid, passwdFile); }

std::string LocalAccounts::GroupName(gid_t gid, const std::string& groupFile) { return NameOf(gid, groupFile); }

std::optional<gid_t> LocalAccounts::GroupId(const std::string& name, const std::string& groupFile) {
  const auto entry = Find(groupFile, [&name](std::string_view n, unsigned long) { return n == name; });
  if (!entry) return std::nullopt;
  return static_cast<gid_t>(entry->number);
}

bool LocalAccounts::HasGroup(gid_t gid) {
  // The effective group is checked first because getgroups need not list it.
  if (::getegid() == gid) return true;
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  // Only the first got entries are searched; a failure of this second call, such as the list
  // having grown since the count, gives false.
  const int got = ::getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}
