#include "app/FirstStartScreen.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <tinyxml2.h>

#include "app/ScreenFile.h"
#include "platform/AtomicFile.h"

namespace {

// A shipped screen holds a few tens of kilobytes; anything far larger is not one.
constexpr std::streamsize kMaxScreenBytes = 4 << 20;

// Nothing of that name at all: not a file, a link (even a broken one) or a folder.
bool Missing(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// The file's bytes when it is a regular file of a screen's size that reads as a screen; empty
// otherwise.
std::string ScreenBytes(const char* path) {
  if (!FileExists(path)) return std::string();
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  bytes.resize(static_cast<size_t>(kMaxScreenBytes) + 1);
  in.read(bytes.data(), kMaxScreenBytes + 1);
  if (in.bad() || in.gcount() > kMaxScreenBytes) return std::string();
  bytes.resize(static_cast<size_t>(in.gcount()));
  tinyxml2::XMLDocument doc;
  if (doc.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) return std::string();
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root || !root->FirstChildElement("Screen-Elements")) return std::string();
  return bytes;
}

bool Fits(const FirstStartScreen::Size& size, int nWidth, int nHeight) {
  return size.nViewWidth <= nWidth && size.nViewHeight <= nHeight;
}

}  // namespace

const FirstStartScreen::Size& FirstStartScreen::For(int nWidth, int nHeight) {
  for (const Size& size : kSizes)
    if (Fits(size, nWidth, nHeight)) return size;
  return kSizes.back();
}

bool FirstStartScreen::IsFirstStart(const std::string& name) {
  if (name.empty() || !Missing(name) || !Missing(BackupPathFor(name))) return false;
  for (const Size& size : kSizes)
    if (FileExists(size.fileName)) return true;
  return false;
}

std::string FirstStartScreen::Seed(const std::string& name, int nWidth, int nHeight) {
  if (!Missing(name) || !Missing(BackupPathFor(name)) || !ScreenFile::IsWritableName(name)) return std::string();
  // The largest there that fits, else the smallest there.
  const Size* chosen = nullptr;
  std::string bytes;
  for (const Size& size : kSizes) {
    std::string candidate = ScreenBytes(size.fileName);
    if (candidate.empty()) continue;
    chosen = &size;
    bytes = std::move(candidate);
    if (Fits(size, nWidth, nHeight)) break;
  }
  if (!chosen || !CreateFileIfMissing(name, bytes)) return std::string();
  return chosen->fileName;
}
