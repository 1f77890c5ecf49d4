#pragma once
// The histogram's chart: an image of 60 x 60 pixels that scrolls one pixel to the left at each
// sample, every parameter setting one dot in the new right-hand column at the height of its value
// within its gauge range (top: Gauge-Max or more; bottom: Gauge-Min), in its colour of
// SeriesColors. The panel shows the image stretched over its whole area; the pixels are kept as
// 32-bit words 0xFFRRGGBB, row by row from the top, so the panel draws them as they are.
//
// The timer ticks once a second; a sample is taken every Scan-Rate + 1 ticks.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ColorRef.h"

class HistogramHistory {
public:
  static constexpr int kSize = 60;
  static constexpr int kTimerMs = 1000;

  // All pixels of one colour (a new chart: the panel's background).
  explicit HistogramHistory(ColorRef crFill = ColorRef(0xFFFFFF)) { Fill(crFill); }

  void Fill(ColorRef cr);
  // Columns 1 to 59 move to 0 to 58; column 59 becomes crBack.
  void Scroll(ColorRef crBack);
  // Sets the pixel of the newest column (59) in row nRow, when the row lies in the chart.
  void SetDot(int nRow, ColorRef cr);

  // A sample: Scroll, then for each entry of pids, from the first, its definition looked up by
  // number now (a parameter without one sets no dot), the English value, and its dot in the
  // colour of its place in the list; a value that is not there sets no dot, so the chart shows a
  // gap. Later entries paint over earlier ones.
  void Sample(const std::vector<uint16_t>& pids, ColorRef crBack);

  // The row of a value: 59 - trunc(min(v - fMin, range) / range x 59) in single precision. None
  // when the range does not run upwards, v is not a number, or the row falls below the chart (a
  // value far enough below Gauge-Min).
  static std::optional<int> DotRow(float fValue, float fMin, float fMax);

  // One tick of the one-second timer: counts it, and says whether a sample is due now (more ticks
  // than Scan-Rate since the last one), counting from 0 again when it is.
  static bool SampleDue(unsigned& nTicks, unsigned nScanRate);

  ColorRef Pixel(int x, int y) const;
  // The pixels, kSize x kSize words 0xFFRRGGBB, row by row.
  const uint32_t* Bits() const { return m_pixels.data(); }

  bool operator==(const HistogramHistory&) const = default;

private:
  static uint32_t ToPixel(ColorRef cr);

  std::array<uint32_t, kSize * kSize> m_pixels{};
};
