/*
 * Keeps the histogram chart as a fixed 60 x 60 buffer of 0xFFRRGGBB words. Sample scrolls the
 * buffer one column to the left and paints one dot per parameter in the new column through DotRow
 * and SetDot. SampleDue paces the samples from timer ticks, and Pixel reads a colour back out of
 * the buffer.
 */
#include "gauges/HistogramHistory.h"

#include <algorithm>
#include <cmath>

#include "gauges/SeriesColors.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"

uint32_t HistogramHistory::ToPixel(ColorRef cr) {
  // Alpha is forced to 0xFF; for example, red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
  return 0xFF000000u | static_cast<uint32_t>(cr.Red()) << 16 | static_cast<uint32_t>(cr.Green()) << 8 |
         static_cast<uint32_t>(cr.Blue());
}

void HistogramHistory::Fill(ColorRef cr) { m_pixels.fill(ToPixel(cr)); }

void HistogramHistory::Scroll(ColorRef crBack) {
  const uint32_t back = ToPixel(crBack);
  for (int y = 0; y < kSize; ++y) {
    uint32_t* row = m_pixels.data() + y * kSize;
    // std::copy may shift left within the row because the destination starts before the source.
    std::copy(row + 1, row + kSize, row);
    row[kSize - 1] = back;
  }
}

void HistogramHistory::SetDot(int nRow, ColorRef cr) {
  if (nRow < 0 || nRow >= kSize) return;
  m_pixels[static_cast<size_t>(nRow * kSize + kSize - 1)] = ToPixel(cr);
}

void HistogramHistory::Sample(const std::vector<uint16_t>& pids, ColorRef crBack) {
  Scroll(crBack);
  for (size_t i = 0; i < pids.size(); ++i) {
    const VParameter* definition = FindParameter(pids[i]);
    if (!definition) continue;
    const std::optional<float> value = definition->ReadValue();
    if (!value) continue;
    if (const auto row = DotRow(*value, definition->m_fGaugeMin, definition->m_fGaugeMax))
      SetDot(*row, SeriesColors::Strong(static_cast<int>(i)));
  }
}

std::optional<int> HistogramHistory::DotRow(float fValue, float fMin, float fMax) {
  const float range = fMax - fMin;
  if (!std::isfinite(fMin) || !std::isfinite(range) || !(range > 0.0f) || std::isnan(fValue)) return std::nullopt;
  // Values above Gauge-Max are capped at the top row. For example, min 0, max 100 and value 50
  // give fraction 0.5; trunc(29.5) is 29, so the row is 30.
  const float fraction = std::min(fValue - fMin, range) / range;
  // At most 1; a value below Gauge-Min gives a row below the chart, however far below.
  const float row = static_cast<float>(kSize - 1) - std::trunc(fraction * static_cast<float>(kSize - 1));
  if (!(row >= 0.0f && row <= static_cast<float>(kSize - 1))) return std::nullopt;
  return static_cast<int>(row);
}

bool HistogramHistory::SampleDue(unsigned& nTicks, unsigned nScanRate) {
  // The count stops growing once it passes the rate, so it cannot overflow. With rate 1, starting
  // from 0, the first tick returns false and the second returns true and resets.
  if (nTicks <= nScanRate) ++nTicks;
  if (nTicks <= nScanRate) return false;
  nTicks = 0;
  return true;
}

ColorRef HistogramHistory::Pixel(int x, int y) const {
  // A position outside the chart gives a default ColorRef.
  if (x < 0 || x >= kSize || y < 0 || y >= kSize) return ColorRef();
  const uint32_t p = m_pixels[static_cast<size_t>(y * kSize + x)];
  return ColorRef::FromRgb(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}
