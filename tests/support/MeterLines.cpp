/*
 * Builds J1939 lines that carry the three lifetime meters, and reads those meters back from a
 * saved odometer file, so a test can feed the first and check the second.
 */
#include "tests/support/MeterLines.h"

#include <cstddef>
#include <cstdint>
#include <tinyxml2.h>

#include "generators/BoxLines.h"

namespace {

// Eight data bytes of 0xFF (not available) with a little-endian 32-bit value at offset.
std::vector<uint8_t> Le32At(size_t offset, uint32_t value) {
  // Bytes that are not overwritten stay 0xFF, and offset must be at most 4. For example, 24680
  // (0x6068) at offset 0 gives 68 60 00 00 FF FF FF FF.
  std::vector<uint8_t> data(8, 0xFF);
  for (size_t i = 0; i < 4; ++i) data[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  return data;
}

}  // namespace

std::vector<std::string> MeterLines() {
  // These are raw counts at the J1939 resolutions: 24680 × 0.05 h, 80000 × 0.125 km and 4000 × 0.5
  // l.
  return {BoxLines::J1939Frame(0x00, 65253, Le32At(0, 24680)),  // 1234 h
          BoxLines::J1939Frame(0x00, 65248, Le32At(4, 80000)),  // 10000 km
          BoxLines::J1939Frame(0x00, 65257, Le32At(4, 4000))};  // 2000 l
}

std::vector<double> ReadMeters(const std::string& path) {
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return {};
  const tinyxml2::XMLElement* data = doc.RootElement()->FirstChildElement("Odometer-Data");
  std::vector<double> meters;
  for (const char* name : {"Odometer", "Hourmeter", "Fuelmeter"}) {
    const tinyxml2::XMLElement* e = data ? data->FirstChildElement(name) : nullptr;
    if (!e || !e->GetText()) return {};
    meters.push_back(std::stod(e->GetText()));
  }
  return meters;
}
