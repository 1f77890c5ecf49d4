// Writes the alarm sound the program ships (resources/data/chime.wav): a soft two-note chime, a
// higher note and a lower one a major third below it, each struck and dying away like a bell,
// about a second in all. A plain wave file of 16-bit mono samples at 22050 a second, which every
// player takes.
//
//   tyrna_make_alarm_sound [file]          writes the sound (default: resources/data/chime.wav)
//   tyrna_make_alarm_sound --check [file]  fails when the file differs from what would be written
//
// Integer arithmetic only: the file comes out byte for byte the same on every machine.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "generators/GeneratedFile.h"

namespace {

constexpr uint32_t kSampleRate = 22050;
constexpr uint32_t kSamples = kSampleRate * 11 / 10;  // 1.1 seconds

struct Note {
  uint32_t nStart;     // sample at which it is struck
  double dFrequency;   // Hz
  int32_t nAmplitude;  // peak, of 32767
  uint32_t nHalfLife;  // samples in which it dies to half
};

// E5, then C5 a quarter of a second later, the second a little softer.
constexpr Note kNotes[] = {
    {0, 659.255, 18000, kSampleRate / 7},
    {kSampleRate / 4, 523.251, 16000, kSampleRate / 5},
};

constexpr uint32_t kAttack = kSampleRate / 200;  // 5 ms: a strike without a click

// A 16.16 fixed-point phase step of one sample (a turn is 2^32). Worked out by the compiler.
constexpr uint32_t PhaseStep(double dFrequency) {
  return static_cast<uint32_t>(dFrequency * 4294967296.0 / kSampleRate + 0.5);
}

// The sine of a phase (a turn is 2^32), times 2^15: Bhaskara's rational approximation over each
// half turn, good to a fifth of a percent, in integers.
int32_t Sine(uint32_t phase) {
  const bool bNegative = phase >= 0x80000000u;
  const int64_t u = (phase & 0x7FFFFFFFu) >> 16;  // 0 to 32767: a half turn
  // v = u (1 - 2u) with u a fraction of a turn, in units of 2^-32; at most 2^29.
  const int64_t v = u * (65536 - 2 * u);
  // 32 v / (5 - 8 v), times 2^15.
  const int64_t s = (32 * v * 32768) / (5 * (int64_t{1} << 32) - 8 * v);
  return static_cast<int32_t>(bNegative ? -s : s);
}

// The factor 2^(-1 / nHalfLife) by which a note's level falls every sample, in 2^30 fixed point:
// 1 - x + x^2 / 2 with x = ln 2 / nHalfLife, close enough for half-lives of thousands of samples.
int64_t DecayFactor(uint32_t nHalfLife) {
  constexpr int64_t kOne = int64_t{1} << 30;
  constexpr int64_t kLn2 = 744261118;  // ln 2 x 2^30
  const int64_t a = kLn2 / nHalfLife;
  return kOne - a + a * a / (2 * kOne);
}

std::vector<int16_t> Samples() {
  std::vector<int32_t> mix(kSamples, 0);
  for (const Note& note : kNotes) {
    const uint32_t step = PhaseStep(note.dFrequency);
    const int64_t decay = DecayFactor(note.nHalfLife);
    uint32_t phase = 0;
    int64_t level = int64_t{note.nAmplitude} << 16;  // 2^16 fixed point
    for (uint32_t i = note.nStart; i < kSamples; ++i) {
      const uint32_t n = i - note.nStart;
      int64_t amplitude = level >> 16;
      if (n < kAttack) amplitude = amplitude * n / kAttack;
      // The note with a quieter octave above it, as a bell sounds.
      const int64_t tone = (4 * int64_t{Sine(phase)} + Sine(phase * 2)) / 5;
      mix[i] += static_cast<int32_t>(amplitude * tone / 32768);
      phase += step;
      level = level * decay >> 30;
    }
  }
  // The last 50 ms fade to silence, so the sound ends without a click.
  const uint32_t fade = kSampleRate / 20;
  std::vector<int16_t> out(kSamples);
  for (uint32_t i = 0; i < kSamples; ++i) {
    int64_t s = mix[i];
    if (i >= kSamples - fade) s = s * (kSamples - i) / fade;
    if (s > 32767) s = 32767;
    if (s < -32768) s = -32768;
    out[i] = static_cast<int16_t>(s);
  }
  return out;
}

void Le16(std::string& b, uint32_t v) {
  b.push_back(static_cast<char>(v & 0xFF));
  b.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Le32(std::string& b, uint32_t v) {
  Le16(b, v & 0xFFFF);
  Le16(b, v >> 16);
}

std::string WaveFile(const std::vector<int16_t>& samples) {
  const uint32_t nDataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::string b = "RIFF";
  Le32(b, 36 + nDataBytes);
  b += "WAVEfmt ";
  Le32(b, 16);
  Le16(b, 1);  // linear PCM
  Le16(b, 1);  // mono
  Le32(b, kSampleRate);
  Le32(b, kSampleRate * 2);  // bytes a second
  Le16(b, 2);                // bytes a sample
  Le16(b, 16);               // bits a sample
  b += "data";
  Le32(b, nDataBytes);
  for (const int16_t s : samples) Le16(b, static_cast<uint16_t>(s));
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  const GeneratorArgs args = ReadGeneratorArgs(argc, argv, TYRNA_SOURCE_DIR "/resources/data/chime.wav");
  const std::string wave = WaveFile(Samples());
  if (WriteOrCheck(args.path, wave, args.check, "tyrna_make_alarm_sound") != 0) return 1;
  if (!args.check) std::printf("wrote %s: %zu bytes\n", args.path.c_str(), wave.size());
  return 0;
}
