#include "platform/KeptFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a refused save reports: the errno, and the text said in place of its own (empty: none).
struct Kept {
  int error;
  std::string reason;
};

std::mutex g_mutex;
std::map<std::string, Kept> g_keptInPlace;  // by absolute path

std::string AbsoluteOf(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

// Renames from to to only while nothing is named to. 0, or the errno of the failure (EEXIST when
// the name is taken).
// What path is kept in place with; none when it is not.
std::optional<Kept> Find(const std::string& path) {
  const std::lock_guard lock(g_mutex);
  if (g_keptInPlace.empty()) return std::nullopt;
  const auto found = g_keptInPlace.find(AbsoluteOf(path));
  if (found == g_keptInPlace.end()) return std::nullopt;
  return found->second;
}

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename so: a second link takes the name only while it is free.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) == 0) return 0;
  const int error = errno;
  ::unlink(to.c_str());
  return error;
}

}  // namespace

std::string KeptFiles::MoveAside(const std::string& path, int* pError) {
  int error = 0;
  std::string moved;
  struct stat st {};
  if (path.empty() || ::lstat(path.c_str(), &st) != 0)
    error = ENOENT;
  else if (!S_ISREG(st.st_mode))
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  for (int n = 0; error == 0 && n <= kMaxNumberedNames; ++n) {
    const std::string name = path + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
    const int renameError = RenameWithoutReplacing(path, name);
    if (renameError == 0) {
      moved = name;
      break;
    }
    if (renameError != EEXIST || n == kMaxNumberedNames) error = renameError;
  }
  if (pError) *pError = error;
  return moved;
}

std::string KeptFiles::AllNamesTakenReason(const std::string& path) {
  return "it is damaged and cannot be kept aside: " + path + ".bad and " + path + ".bad.1 to " + path + ".bad." +
         std::to_string(kMaxNumberedNames) + " are all taken";
}

void KeptFiles::KeepInPlace(const std::string& path, int error, const std::string& reason) {
  const std::lock_guard lock(g_mutex);
  g_keptInPlace[AbsoluteOf(path)] = Kept{error != 0 ? error : EACCES, reason};
}

void KeptFiles::Release(const std::string& path) {
  const std::lock_guard lock(g_mutex);
  g_keptInPlace.erase(AbsoluteOf(path));
}

bool KeptFiles::IsKeptInPlace(const std::string& path, int* error) {
  const std::optional<Kept> kept = Find(path);
  if (kept && error) *error = kept->error;
  return kept.has_value();
}

std::optional<SaveError> KeptFiles::Refusal(const std::string& path) {
  const std::optional<Kept> kept = Find(path);
  if (!kept) return std::nullopt;
  if (kept->reason.empty()) return SaveError::FromErrno(path, kept->error);
  return SaveError{path, kept->reason};
}
