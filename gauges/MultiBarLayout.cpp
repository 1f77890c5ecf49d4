/*
 * Computes the multibar's geometry and texts. Compute stacks the shown text rows upward from the
 * client's bottom and leaves the rest as the bar band. Cell cuts one column out of a band, and
 * BarTop maps a value onto the bar band.
 */
#include "gauges/MultiBarLayout.h"

#include <algorithm>
#include <cmath>

#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/ValueFormat.h"

MultiBarLayout::Geometry MultiBarLayout::Compute(const MultiBarSettings& settings, const PanelRect& client,
                                                 int nColumns) {
  Geometry g;
  const int t = client.top;
  const int b = client.bottom;
  // A client whose bottom lies above its top is treated as having zero height.
  g.bars = {t, std::max(t, b)};
  if (nColumns <= 0) return g;
  // Integer division applies: a width of 250 with 4 columns gives 62-pixel columns and 15-pixel
  // rows, leaving 2 pixels unused at the right.
  g.nColumnWidth = std::max(0, client.Width()) / nColumns;
  g.nRowHeight = g.nColumnWidth / 4;
  // From the bottom up, each row held below the client's top.
  int nBottom = std::max(t, b);
  const auto nextRow = [&](bool bShown, Band& band) {
    if (!bShown) return;
    // Rows that run out of height are squeezed into empty bands at the client's top rather than
    // placed above it.
    const int nTop = std::max(t, nBottom - g.nRowHeight);
    band = {nTop, nBottom};
    nBottom = nTop;
  };
  nextRow(settings.m_bShowUnit, g.unit);
  nextRow(settings.m_bShowValue, g.value);
  nextRow(settings.m_bShowName, g.name);
  g.bars = {t, nBottom};
  return g;
}

PanelRect MultiBarLayout::Cell(const Geometry& geometry, const PanelRect& client, int i, const Band& band) {
  const int nLeft = client.left + i * geometry.nColumnWidth;
  return PanelRect{nLeft, band.nTop, nLeft + geometry.nColumnWidth, band.nBottom};
}

std::optional<int> MultiBarLayout::BarTop(float fValue, float fMin, float fMax, int nTop, int nBottom) {
  const float range = fMax - fMin;
  if (!std::isfinite(fMin) || !std::isfinite(range) || !(range > 0.0f) || std::isnan(fValue)) return std::nullopt;
  const float f = std::clamp(fValue - fMin, 0.0f, range);
  // f / range lies within 0 and 1: the top stays within a few pixels of the area.
  const float top = static_cast<float>(nBottom) - f / range * static_cast<float>(nBottom - nTop - kLineHeight);
  return static_cast<int>(std::trunc(top));
}

int MultiBarLayout::FontHeight(int nRowHeight) { return nRowHeight < 1 ? 1 : nRowHeight; }

std::string MultiBarLayout::ValueText(const VParameter& definition, std::optional<float> fValue) {
  if (!fValue) return kNoValueText;
  // A missing value shows the dash, while NaN or infinity shows an empty row.
  return std::isfinite(*fValue) ? definition.FormatValue(*fValue) : std::string();
}

const std::string& MultiBarLayout::UnitText(const MultiBarSettings& settings, const VParameter& definition) {
  return settings.m_bShowInMetric ? definition.m_strMetricUnit : definition.m_strUnit;
}
