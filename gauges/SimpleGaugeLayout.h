#pragma once
// The arithmetic of the simple gauge, without a window: its rows, the warning lamp's square and
// colour, the zone bar's segments in pixels, its texts and when its timer repaints.
//
// A gauge shows up to three rows stacked over its client height H: the name row (H / rows, when
// the name or the lamp is shown), the value row (2 H / rows, when the value or the unit is shown)
// and the graph row (the rest, when the graph is shown), where rows counts 1 + 2 + 1 of them.
//
// The lamp and the bar take their zone from the definition's English value, whatever units the
// gauge shows: the limits of a definition are English. A value that is not there (the value
// store has none: never received, or not for its stale time) shows as a dash, with a grey lamp and
// no bar.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "gauges/SimpleGaugeSettings.h"
#include "platform/ColorRef.h"
#include "platform/PanelRect.h"

class VParameter;

class SimpleGaugeLayout {
public:
  // The timer's period.
  static constexpr int kTimerMs = 500;
  // The black field around the zone bar.
  static constexpr int kGraphBorder = 3;
  // Parameters with texts of their own: cruise status shows the cruise text, the retarder statuses
  // "Off", "On" or "Error".
  static constexpr uint16_t kCruisePid = 85;
  static constexpr uint16_t kTransRetarderPid = 47;
  static constexpr uint16_t kRetarderPid = 121;

  struct Rows {
    int nCount = 0;        // 0 to 4; nothing but the background is drawn at 0
    int nTop = 0;          // t: the name row runs from here
    int nNameBottom = 0;   // u: the value row runs from here (t when there is no name row)
    int nValueBottom = 0;  // u2: the graph row runs from here to the bottom (u without a value row)
    int nBottom = 0;       // b
    bool operator==(const Rows&) const = default;
  };
  static Rows ComputeRows(const SimpleGaugeSettings& settings, int nTop, int nBottom);

  // The lamp's square at the left end of the name row; the name is drawn from its right edge.
  static PanelRect LampRect(int nLeft, const Rows& rows);

  // The colour zones: Normal is drawn Green, or Blue while the screen's Use-Blue is set.
  enum class Zone { Red, Yellow, Normal };
  // The lamp of a value that is not there: grey, the colour of no zone.
  static constexpr ColorRef kNoValueLamp = ColorRef::FromRgb(0x80, 0x80, 0x80);
  // The zone of a value (English) by the definition's limits, tested from the bottom: below
  // Low-Red red, below Low-Yellow yellow, below High-Yellow normal, below High-Red yellow, else
  // red (so is a value that is not a number).
  static Zone ZoneOf(float fValue, const VParameter& definition);

  // The five zones of the bar, left to right, as (from, to, zone).
  struct ZoneSpan {
    float fFrom;
    float fTo;
    Zone zone;
  };
  static std::array<ZoneSpan, 5> GraphZones(const VParameter& definition);

  // Whether the bar shows any zone: the range must run upwards and the value be finite;
  // otherwise only the black field is drawn.
  static bool GraphHasRange(float fMin, float fMax, float fValue);

  // The columns [x0, x1) that one zone fills in a bar whose inner area runs from nLeft to nRight:
  // the part of the zone between its lower limit and the value. Positions are
  // (limit - min) / (max - min) x (nRight - nLeft) + nLeft in single precision, kept within the
  // inner area and cut toward zero. None when the zone lies above the value, outside the range,
  // or covers no column.
  struct Span {
    int x0;
    int x1;
    bool operator==(const Span&) const = default;
  };
  static std::optional<Span> SegmentSpan(int nLeft, int nRight, float fMin, float fMax, float fFrom, float fTo,
                                         float fValue);

  // The pixel height of a row's font: the row's height, at least 1.
  static int FontHeight(int nRowHeight);

  // The value row's text for the value shown (metric or English as the settings say): the
  // cruise text for cruise status, "Off"/"On"/"Error" for the retarder statuses, else the value
  // through the definition's (checked) Format; a value that is not finite shows no number, one
  // that is not there (none) a dash whatever the parameter. With Show-Unit a blank and the unit
  // follow, also without the value.
  static std::string ValueText(const SimpleGaugeSettings& settings, const VParameter& definition,
                               std::optional<float> fShown, const char* szCruiseText);

  // The name row's text: the abbreviation or the name.
  static const std::string& NameText(const SimpleGaugeSettings& settings, const VParameter& definition);

  // The alignment a Format draws with: 0 left, 1 centre, 2 right (bit 1 gives right, else bit 0
  // centre); other bits are ignored.
  static int Alignment(int nFormat);
};
