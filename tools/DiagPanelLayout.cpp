#include "tools/DiagPanelLayout.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// The controls' row and heights.
constexpr int kTop = 7;
constexpr int kOkBottom = 33;
constexpr int kShowAllBottom = 30;
constexpr int kListBottom = 200;
// A narrow panel: the margin to the sizing frame and between controls, and the widths each
// control takes when it has room.
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kOkWidth = 60;
constexpr int kChoiceWidth = 140;
constexpr int kShowAllWidth = 105;
// The sizing frame's width: nothing is placed on it.
constexpr int kFrame = 4;

// A box from right leftwards, at most nWidth wide, never left of the frame; no width when right
// is already there.
DiagPanelLayout::Box FromRight(int right, int nWidth, int bottom) {
  right = std::max(right, kFrame);
  return {std::max(right - nWidth, kFrame), kTop, right, bottom};
}

}  // namespace

DiagPanelLayout::Controls DiagPanelLayout::ControlsFor(int nWidth) {
  if (nWidth >= kFullWidth)
    return {{450, kTop, nWidth - 20, kOkBottom}, {300, kTop, 440, kListBottom}, {160, kTop, 265, kShowAllBottom}};
  Controls c;
  c.ok = FromRight(nWidth - kMargin, kOkWidth, kOkBottom);
  c.choice = FromRight(c.ok.left - kGap, kChoiceWidth, kListBottom);
  c.showAll = FromRight(c.choice.left - kGap, kShowAllWidth, kShowAllBottom);
  return c;
}

std::string DiagPanelLayout::ClockText(const struct tm& local) {
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[64];
  std::snprintf(text, sizeof text, "%d:%02d:%02d %s  %02d/%02d/%04d", hour12, local.tm_min, local.tm_sec,
                local.tm_hour < 12 ? "AM" : "PM", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  return text;
}

int DiagPanelLayout::ClockFontHeight(int nHeight) { return std::max(1, static_cast<int>(nHeight / 2.1)); }
