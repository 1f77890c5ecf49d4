#include "app/FirstStartScreen.h"

#include <cerrno>
#include <sys/stat.h>
#include <tinyxml2.h>

#include "app/ScreenFile.h"
#include "platform/AtomicFile.h"
#include "platform/WholeFile.h"

namespace {

// Nothing of that name at all: not a file, a link (even a broken one) or a folder.
bool Missing(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// The file's bytes when it is a regular file within the size bound that reads as a screen; empty
// otherwise.
std::string ScreenBytes(const char* path) {
  WholeFile file = WholeFile::Read(path);
  if (file.GetState() != WholeFile::State::Read) return std::string();
  tinyxml2::XMLDocument doc;
  return ScreenFile::HoldsScreen(doc, file.Bytes()) ? file.Bytes() : std::string();
}

bool Fits(const FirstStartScreen::Size& size, int nWidth, int nHeight) {
  return size.nViewWidth <= nWidth && size.nViewHeight + FirstStartScreen::kStripRoom <= nHeight;
}

}  // namespace

const FirstStartScreen::Size& FirstStartScreen::For(int nWidth, int nHeight) {
  for (const Size& size : kSizes)
    if (Fits(size, nWidth, nHeight)) return size;
  return kSizes.back();
}

bool FirstStartScreen::IsFirstStart(const std::string& name) {
  if (name.empty() || !Missing(name) || !Missing(ScreenFile::CopyPathFor(name))) return false;
  for (const Size& size : kSizes)
    if (FileExists(size.fileName)) return true;
  return false;
}

std::string FirstStartScreen::Seed(const std::string& name, int nWidth, int nHeight, SaveError* pError) {
  if (!Missing(name) || !Missing(ScreenFile::CopyPathFor(name)) || !ScreenFile::IsWritableName(name))
    return std::string();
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
  if (!chosen) return std::string();
  SaveError error;
  if (!CreateFileIfMissing(name, bytes, &error)) {
    // A file made there meanwhile is not ours to tell of: it loads as it is.
    if (pError && Missing(name)) *pError = error;
    return std::string();
  }
  return chosen->fileName;
}
