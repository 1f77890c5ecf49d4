/*
 * Draws the simple gauge for one parameter, in the rows SimpleGaugeLayout computes. A timer tick
 * takes a snapshot of what would be shown now (ShownNow). It asks Qt for a paint only when that
 * snapshot differs from m_painted, the snapshot the last paint recorded. OnPaint takes the same
 * snapshot, stores it, and draws the lamp, value, name and bar from it. The background and the
 * name are drawn only while m_bRedrawAll is set. The value font is rebuilt only while m_bFontDirty
 * is set. A right click or a double click opens the properties dialog.
 */
#include "gauges/ui/VSimpleGauge.h"

#include <QPainter>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"
#include "gauges/SimpleGaugeLayout.h"
#include "gauges/ui/PanelDrawing.h"
#include "gauges/ui/VSimpleGaugeDlg.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"

namespace {

// Red and yellow each have their own palette colour. The normal zone is blue or green, chosen by
// g_bUseBlue. Normal breaks out of the switch to the final return, as does any value the switch
// does not name.
QColor ZoneColor(SimpleGaugeLayout::Zone zone, const VColorPalette& palette) {
  switch (zone) {
    case SimpleGaugeLayout::Zone::Red:
      return ColorRefToQColor(palette.m_crRed);
    case SimpleGaugeLayout::Zone::Yellow:
      return ColorRefToQColor(palette.m_crYellow);
    case SimpleGaugeLayout::Zone::Normal:
      break;
  }
  return ColorRefToQColor(g_bUseBlue ? palette.m_crBlue : palette.m_crGreen);
}

}  // namespace

VSimpleGauge::VSimpleGauge(const PanelOrigin& origin) : VSettingsPanel(origin, SimpleGaugeSettings::BeforeReading()) {}

VSimpleGauge::~VSimpleGauge() = default;

bool VSimpleGauge::CreatePanel(QWidget* pParent) {
  // The timer starts only after the panel exists on the view; a failed creation returns false and
  // starts no timer.
  if (!VPanel::CreatePanel(pParent)) return false;
  StartTimer(SimpleGaugeLayout::kTimerMs);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Timer

void VSimpleGauge::OnTimer() { UpdateWhenChanged(); }

void VSimpleGauge::UpdateWhenChanged() {
  // m_painted is empty before the first paint, so the first tick always asks for one. After that,
  // an equal Shown (by the defaulted ==) skips the paint.
  if (ShownNow() != m_painted) update();
}

VSimpleGauge::Shown VSimpleGauge::ShownNow() const {
  Shown shown;
  const VParameter* pDefinition = FindParameter(m_settings.m_wPid);
  // Without a definition the default Shown is returned: bDefined false, no text, no lamp and no
  // bar.
  if (!pDefinition) return shown;
  shown.bDefined = true;
  // One read of each value; the lamp and the bar always come from the English value.
  const std::optional<float> fEnglish = pDefinition->ReadValue();
  // With metric off, the shown value is the English value itself, so there is no second read.
  const std::optional<float> fShown = m_settings.m_bShowInMetric ? pDefinition->ReadValue(true) : fEnglish;
  // The text is built only when the value or the unit shows. A gauge showing neither therefore
  // sees no change from a new value unless the lamp or the bar moves.
  if (m_settings.m_bShowValue || m_settings.m_bShowUnit)
    shown.value = SimpleGaugeLayout::ValueText(m_settings, *pDefinition, fShown, GetPid85Text());
  // No English value leaves lamp empty, which paints the grey lamp.
  if (fEnglish) shown.lamp = SimpleGaugeLayout::ZoneOf(*fEnglish, *pDefinition);
  const float fMin = pDefinition->m_fGaugeMin;
  const float fMax = pDefinition->m_fGaugeMax;
  // Unless GraphHasRange accepts the gauge's min, max and the value, every bar entry stays empty.
  if (m_settings.m_bShowGraph && fEnglish && SimpleGaugeLayout::GraphHasRange(fMin, fMax, *fEnglish)) {
    const int b = SimpleGaugeLayout::kGraphBorder;
    const auto zones = SimpleGaugeLayout::GraphZones(*pDefinition);
    // Spans run between the borders of the current width, so a resize changes the columns and
    // counts as a change at the next tick. bar is indexed by zone, so GraphZones must give at most
    // five zones.
    for (size_t i = 0; i < zones.size(); ++i)
      shown.bar[i] =
          SimpleGaugeLayout::SegmentSpan(b, width() - b, fMin, fMax, zones[i].fFrom, zones[i].fTo, *fEnglish);
  }
  return shown;
}

// ---------------------------------------------------------------------------------------------
// Painting

void VSimpleGauge::OnPaint(QPainter& dc) {
  const QColor back = ColorRefToQColor(ApplyBackgroundRule(m_settings.m_bUseStaticColor));
  const VColorPalette& palette = EnsureDefaultPalette();
  const QRect client = rect();
  // The whole client is cleared only on a full redraw. Otherwise the value row and the bar repaint
  // their own areas, and the name is left as drawn.
  if (m_bRedrawAll) dc.fillRect(client, back);

  const int left = client.left();
  const int right = left + client.width();
  const auto rows = SimpleGaugeLayout::ComputeRows(m_settings, client.top(), client.top() + client.height());
  const Shown shown = ShownNow();
  // Recorded before the early return below, so a paint of an undefined gauge also counts as drawn.
  m_painted = shown;
  const VParameter* pDefinition = FindParameter(m_settings.m_wPid);
  if (!pDefinition || !shown.bDefined || rows.nCount == 0) return;
  const Qt::Alignment alignment = PanelDrawing::TopAligned(SimpleGaugeLayout::Alignment(m_settings.m_nFormat));

  const PanelRect lamp = SimpleGaugeLayout::LampRect(left, rows);
  if (m_settings.m_bShowSpot && !lamp.IsEmpty()) {
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing);
    dc.setPen(QPen(Qt::black, 1));
    dc.setBrush(shown.lamp ? ZoneColor(*shown.lamp, palette) : ColorRefToQColor(SimpleGaugeLayout::kNoValueLamp));
    // The half-pixel inset and one-pixel shrink keep the antialiased outline inside the lamp's
    // rectangle.
    dc.drawEllipse(QRectF(lamp.left + 0.5, lamp.top + 0.5, lamp.Width() - 1, lamp.Height() - 1));
    dc.restore();
  }

  if (m_settings.m_bShowValue || m_settings.m_bShowUnit) {
    const int nHeight = rows.nValueBottom - rows.nNameBottom;
    // The font is sized from the value row's height and rebuilt only when marked dirty.
    if (m_bFontDirty) {
      m_font = PanelDrawing::Font(SimpleGaugeLayout::FontHeight(nHeight));
      m_bFontDirty = false;
    }
    const QRect valueRow(left, rows.nNameBottom, client.width(), nHeight);
    // The value row is cleared on every paint because its text changes without a full redraw.
    dc.fillRect(valueRow, back);
    dc.setFont(m_font);
    dc.setPen(ColorRefToQColor(palette.m_crData));
    m_text.Draw(dc, valueRow, static_cast<int>(alignment), QString::fromStdString(shown.value));
  }

  if (m_settings.m_bShowName && m_bRedrawAll) {
    // With the lamp shown, the name starts at the lamp's right edge, so both share the top row.
    const int nTextLeft = m_settings.m_bShowSpot ? lamp.right : left;
    const QRect nameRow(nTextLeft, rows.nTop, right - nTextLeft, rows.nNameBottom - rows.nTop);
    dc.setFont(PanelDrawing::Font(SimpleGaugeLayout::FontHeight(nameRow.height())));
    dc.setPen(ColorRefToQColor(palette.m_crCaptions));
    m_text.Draw(dc, nameRow, static_cast<int>(alignment | Qt::TextDontClip),
                QString::fromStdString(SimpleGaugeLayout::NameText(m_settings, *pDefinition)));
  }

  if (m_settings.m_bShowGraph) {
    // The whole bar area turns black first; the kGraphBorder strips left outside the zones' spans
    // show as its frame.
    dc.fillRect(QRect(left, rows.nValueBottom, client.width(), rows.nBottom - rows.nValueBottom), Qt::black);
    const int nTop = rows.nValueBottom + SimpleGaugeLayout::kGraphBorder;
    const int nBottom = rows.nBottom - SimpleGaugeLayout::kGraphBorder;
    const auto zones = SimpleGaugeLayout::GraphZones(*pDefinition);
    for (size_t i = 0; i < zones.size(); ++i)
      if (shown.bar[i] && nBottom > nTop)
        dc.fillRect(QRect(left + shown.bar[i]->x0, nTop, shown.bar[i]->x1 - shown.bar[i]->x0, nBottom - nTop),
                    ZoneColor(zones[i].zone, palette));
  }
}

// ---------------------------------------------------------------------------------------------
// Properties

void VSimpleGauge::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VSimpleGauge::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VSimpleGauge::RunPropertiesDialog() {
  VSimpleGaugeDlg dlg(this);
  RunSettingsDialog(dlg);
}
