#include "app/EngineFile.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vehicle/catalog/EngineCurve.h"
#include "vehicle/catalog/SharedEngineCurve.h"

namespace {

// Closes a descriptor at the end of its scope.
class Descriptor {
public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  int Get() const { return m_fd; }

private:
  int m_fd;
};

// The curve's 36 numbers in file order.
uint16_t& ValueAt(EngineCurve& curve, size_t index) {
  constexpr size_t n = EngineCurve::kPoints;
  if (index < n) return curve.speed[index];
  if (index < 2 * n) return curve.torque[index - n];
  return curve.power[index - 2 * n];
}

}  // namespace

std::string EngineFile::BaseName(const std::string& name) {
  const auto slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

bool EngineFile::Read(const std::string& path, EngineCurve& curve) {
  // Not blocking on open: a FIFO or a device named like an engine is refused below, not waited on.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.Get() < 0) return false;
  struct stat st {};
  if (::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;

  std::array<unsigned char, kSize> bytes{};
  size_t nRead = 0;
  while (nRead < kSize) {
    const ssize_t n = ::read(file.Get(), bytes.data() + nRead, kSize - nRead);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    nRead += static_cast<size_t>(n);
  }
  // As the bytes lie in the file: an odd count changes only the low byte of the last value.
  for (size_t i = 0; i < nRead; ++i) {
    uint16_t& value = ValueAt(curve, i / 2);
    value = i % 2 == 0 ? static_cast<uint16_t>((value & 0xFF00u) | bytes[i])
                       : static_cast<uint16_t>((value & 0x00FFu) | (bytes[i] << 8));
  }
  return true;
}

bool EngineFile::Load(const std::string& enginesDir, const std::string& engineName, SharedEngineCurve& target) {
  EngineCurve curve = target.Get();
  if (!Read(enginesDir + BaseName(engineName), curve)) return false;
  target.Set(curve);
  return true;
}
