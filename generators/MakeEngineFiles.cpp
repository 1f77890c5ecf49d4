// Writes the engine files the program ships in its "Additional Engines" folder
// (resources/engines/*.eng): four generic heavy-vehicle diesels from a 7-litre 250 hp to a
// 15-litre 500 hp engine. Each curve rises to its peak torque low in the speed range, holds it,
// and falls toward the rated speed, where the engine gives its rated horsepower; past that the
// governor takes the torque away. The horsepower at each speed is the torque's (ft-lb x rpm / 5252,
// rounded). The file: 12 speeds, 12 torques, 12 horsepowers, each unsigned 16-bit little-endian.
//
//   tyrna_make_engines [folder]          writes the files (default: resources/engines/)
//   tyrna_make_engines --check [folder]  fails when a file differs from what would be written

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "generators/GeneratedFile.h"

namespace {

struct Engine {
  const char* name;
  std::array<uint16_t, 12> rpm;
  std::array<uint16_t, 12> torque;  // ft-lb
};

// The first is the engine the shipped settings name.
const Engine kEngines[] = {
    {"Heavy Diesel 13L 450hp.eng",
     {800, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000},
     {1100, 1450, 1620, 1650, 1650, 1600, 1530, 1470, 1390, 1313, 1200, 1000}},
    {"Heavy Diesel 15L 500hp.eng",
     {800, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000},
     {1250, 1650, 1800, 1850, 1850, 1820, 1750, 1640, 1540, 1459, 1340, 1150}},
    {"Medium Diesel 9L 350hp.eng",
     {800, 1000, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2200},
     {700, 900, 1000, 1000, 1000, 990, 975, 960, 945, 930, 919, 600}},
    {"Medium Diesel 7L 250hp.eng",
     {800, 1000, 1200, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2200, 2400},
     {420, 540, 620, 660, 660, 655, 645, 635, 625, 612, 597, 300}},
};

void Append16(std::string& bytes, uint16_t value) {
  bytes.push_back(static_cast<char>(value & 0xFF));
  bytes.push_back(static_cast<char>(value >> 8));
}

std::string FileBytes(const Engine& engine) {
  std::string bytes;
  for (uint16_t rpm : engine.rpm) Append16(bytes, rpm);
  for (uint16_t torque : engine.torque) Append16(bytes, torque);
  for (size_t i = 0; i < engine.rpm.size(); ++i)
    Append16(bytes, static_cast<uint16_t>(std::lround(engine.torque[i] * static_cast<double>(engine.rpm[i]) / 5252.0)));
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  const GeneratorArgs args = ReadGeneratorArgs(argc, argv, TYRNA_SOURCE_DIR "/resources/engines");
  int status = 0;
  for (const Engine& engine : kEngines) {
    const std::string path = args.path + "/" + engine.name;
    if (WriteOrCheck(path, FileBytes(engine), args.check, "tyrna_make_engines") != 0)
      status = 1;
    else if (!args.check)
      std::printf("wrote %s\n", path.c_str());
  }
  return status;
}
