/*
 * Turns simple gauge settings and a parameter definition into pixel rows, lamp and bar geometry,
 * zone choices and row texts, with no drawing of its own. ComputeRows is the first step: LampRect
 * and the row heights fed to FontHeight rest on its bounds. The bar is drawn by taking GraphZones
 * and, once GraphHasRange holds, passing each span to SegmentSpan. ValueText and NameText give the
 * texts, and Alignment the side they sit on.
 */
#include "gauges/SimpleGaugeLayout.h"

#include <cmath>

#include "gauges/PanelProperties.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/ValueFormat.h"

SimpleGaugeLayout::Rows SimpleGaugeLayout::ComputeRows(const SimpleGaugeSettings& settings, int nTop, int nBottom) {
  const bool bNameRow = settings.m_bShowName || settings.m_bShowSpot;
  const bool bValueRow = settings.m_bShowValue || settings.m_bShowUnit;
  Rows rows;
  // The value row counts as two shares, so with all rows shown a height of 120 splits 30 / 60 /
  // 30.
  rows.nCount = (bNameRow ? 1 : 0) + (bValueRow ? 2 : 0) + (settings.m_bShowGraph ? 1 : 0);
  rows.nTop = nTop;
  rows.nBottom = nBottom;
  rows.nNameBottom = nTop;
  rows.nValueBottom = nTop;
  // With no rows every bound stays at nTop, which keeps the h / nCount divisions below from
  // dividing by zero.
  if (rows.nCount == 0) return rows;
  const int h = nBottom - nTop;
  // Integer division drops remainders into the graph row: h = 100 with four rows gives a name row
  // of 25, a value row of 50, and the graph gets the last 25.
  rows.nNameBottom = bNameRow ? nTop + h / rows.nCount : nTop;
  // Without a name row the value row starts at nTop, so value and graph alone at h = 90 give value
  // 60 and graph 30.
  rows.nValueBottom = bValueRow ? rows.nNameBottom + (2 * h) / rows.nCount : rows.nNameBottom;
  return rows;
}

PanelRect SimpleGaugeLayout::LampRect(int nLeft, const Rows& rows) {
  // The lamp is square, as wide as the name row is high; it is zero-sized when there is no name
  // row.
  const int size = rows.nNameBottom - rows.nTop;
  return PanelRect{nLeft, rows.nTop, nLeft + size, rows.nNameBottom};
}

SimpleGaugeLayout::Zone SimpleGaugeLayout::ZoneOf(float fValue, const VParameter& definition) {
  // All the tests are strict and go from the bottom, so a value equal to a limit falls in the zone
  // above it; NaN fails each test and ends as Red.
  if (fValue < definition.m_fLowRed) return Zone::Red;
  if (fValue < definition.m_fLowYellow) return Zone::Yellow;
  if (fValue < definition.m_fHighYellow) return Zone::Normal;
  if (fValue < definition.m_fHighRed) return Zone::Yellow;
  return Zone::Red;
}

std::array<SimpleGaugeLayout::ZoneSpan, 5> SimpleGaugeLayout::GraphZones(const VParameter& d) {
  // Each span runs from one limit to the next, so the spans fit end to end only when the
  // definition's limits rise from the gauge minimum to its maximum.
  return {{{d.m_fGaugeMin, d.m_fLowRed, Zone::Red},
           {d.m_fLowRed, d.m_fLowYellow, Zone::Yellow},
           {d.m_fLowYellow, d.m_fHighYellow, Zone::Normal},
           {d.m_fHighYellow, d.m_fHighRed, Zone::Yellow},
           {d.m_fHighRed, d.m_fGaugeMax, Zone::Red}}};
}

bool SimpleGaugeLayout::GraphHasRange(float fMin, float fMax, float fValue) {
  return std::isfinite(fMin) && std::isfinite(fMax) && fMax > fMin && std::isfinite(fValue);
}

namespace {

// The column of a position along the bar, kept within [nLeft, nRight] before it becomes an int;
// none when it is not a number.
std::optional<int> Column(int nLeft, int nRight, float fMin, float fMax, float fAt) {
  const float w = static_cast<float>(nRight - nLeft);
  // A range of zero width gives 0/0 = NaN and so no column; an infinite position is clamped to an
  // edge instead.
  const float x = (fAt - fMin) / (fMax - fMin) * w + static_cast<float>(nLeft);
  if (std::isnan(x)) return std::nullopt;
  const float lo = static_cast<float>(nLeft);
  const float hi = static_cast<float>(nRight);
  return static_cast<int>(std::trunc(x < lo ? lo : (x > hi ? hi : x)));
}

}  // namespace

std::optional<SimpleGaugeLayout::Span> SimpleGaugeLayout::SegmentSpan(int nLeft, int nRight, float fMin, float fMax,
                                                                      float fFrom, float fTo, float fValue) {
  // Comparisons with a value that is not a number are false: nothing is drawn.
  if (!(fTo >= fMin && fMax >= fFrom && fValue >= fFrom)) return std::nullopt;
  if (nRight <= nLeft) return std::nullopt;
  const auto x0 = Column(nLeft, nRight, fMin, fMax, fFrom);
  // The zone ends at its upper limit or the value, whichever is lower: bar 0 to 100 over 0 to 100,
  // zone 20 to 40, value 30 gives [20, 30).
  const auto x1 = Column(nLeft, nRight, fMin, fMax, fTo < fValue ? fTo : fValue);
  // A zone that shrinks to a single column or less after truncation yields nothing, so segments
  // never overlap or run backwards.
  if (!x0 || !x1 || *x1 <= *x0) return std::nullopt;
  return Span{*x0, *x1};
}

int SimpleGaugeLayout::FontHeight(int nRowHeight) { return nRowHeight < 1 ? 1 : nRowHeight; }

std::string SimpleGaugeLayout::ValueText(const SimpleGaugeSettings& settings, const VParameter& definition,
                                         std::optional<float> fShown, const char* szCruiseText) {
  std::string text;
  if (settings.m_bShowValue) {
    if (!fShown) {
      text = kNoValueText;
    } else if (settings.m_wPid == kCruisePid) {
      text = szCruiseText ? szCruiseText : "";
    } else if (settings.m_wPid == kTransRetarderPid || settings.m_wPid == kRetarderPid) {
      // Only exactly 0 and 1 are recognised, so any other status value, 0.5 for instance, reads
      // "Error".
      text = *fShown == 0.0f ? "Off" : (*fShown == 1.0f ? "On" : "Error");
    } else if (std::isfinite(*fShown)) {
      text = definition.FormatValue(*fShown);
    }
  }
  if (settings.m_bShowUnit) {
    text += ' ';
    text += settings.m_bShowInMetric ? definition.m_strMetricUnit : definition.m_strUnit;
  }
  return text;
}

const std::string& SimpleGaugeLayout::NameText(const SimpleGaugeSettings& settings, const VParameter& definition) {
  return settings.m_bShowAbbreviation ? definition.m_strAbbreviation : definition.m_strName;
}

int SimpleGaugeLayout::Alignment(int nFormat) { return PanelProperties::AlignmentToIndex(nFormat); }
