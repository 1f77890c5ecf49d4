#pragma once
// The arithmetic of the multibar, without a window. The client width is split into one column of
// equal width per parameter (colW = width / count); under the bars, text rows of colW / 4 pixels
// each are stacked from the bottom up: the unit, the value, the abbreviation, each only when
// shown, none reaching above the client's top. The bars stand in what is left above them, each a
// light fill from the value's height down, a 2-pixel strong line on top of it and a 2-pixel
// strong base line, in its column's colours (SeriesColors). A value that is not there shows a dash
// and no bar.

#include <optional>
#include <string>

#include "gauges/MultiBarSettings.h"
#include "platform/PanelRect.h"

class VParameter;

class MultiBarLayout {
public:
  // The timer's period: the panel repaints on every tick.
  static constexpr int kTimerMs = 500;
  // The height of the line on top of a bar and of the base line.
  static constexpr int kLineHeight = 2;

  // A horizontal band [nTop, nBottom); empty when not shown.
  struct Band {
    int nTop = 0;
    int nBottom = 0;
    bool IsEmpty() const { return nBottom <= nTop; }
    bool operator==(const Band&) const = default;
  };

  struct Geometry {
    int nColumnWidth = 0;  // 0 when there is no column
    int nRowHeight = 0;    // also the text's pixel height
    Band unit;             // the rows, each empty when not shown
    Band value;
    Band name;
    Band bars;  // from the client's top to the top of the text rows
    bool operator==(const Geometry&) const = default;
  };
  static Geometry Compute(const MultiBarSettings& settings, const PanelRect& client, int nColumns);

  // Column i's part of a band.
  static PanelRect Cell(const Geometry& geometry, const PanelRect& client, int i, const Band& band);

  // The top of a bar for value v in a range from fMin to fMax, in a bar area from nTop to
  // nBottom: trunc(nBottom - f / range x (nBottom - nTop - 2)) with f = v - fMin held within 0 and
  // the range, in single precision. None when the range does not run upwards or v is not a
  // number: the column then shows no bar.
  static std::optional<int> BarTop(float fValue, float fMin, float fMax, int nTop, int nBottom);

  // The pixel height of the texts: the row height, at least 1.
  static int FontHeight(int nRowHeight);

  // The value row's text: the value through the definition's (checked) Format; nothing for a
  // value that is not finite, a dash for one that is not there (none).
  static std::string ValueText(const VParameter& definition, std::optional<float> fValue);
  // The unit row's text: Metric-Unit when the panel shows metric units, else Unit.
  static const std::string& UnitText(const MultiBarSettings& settings, const VParameter& definition);
};
