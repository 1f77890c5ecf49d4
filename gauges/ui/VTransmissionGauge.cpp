/*
 * Polls the two gear characters on a timer, repaints only on a change, and draws them in the cells
 * TransmissionLayout works out; the mouse handlers open VTransmissionDlg through the
 * settings-panel base. OnTimer writes m_chSelected and m_chAttained, OnPaint draws them and then
 * records them as the last painted pair, and the next tick compares against that pair, so the
 * timer and the paint stay in step through these four fields.
 */
#include "gauges/ui/VTransmissionGauge.h"

#include <QPainter>

#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"
#include "gauges/PanelProperties.h"
#include "gauges/TransmissionLayout.h"
#include "gauges/ui/PanelDrawing.h"
#include "gauges/ui/VTransmissionDlg.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/j1939/J1939Parser.h"

VTransmissionGauge::VTransmissionGauge(const PanelOrigin& origin) : VSettingsPanel(origin) {}

VTransmissionGauge::~VTransmissionGauge() = default;

bool VTransmissionGauge::CreatePanel(QWidget* pParent) {
  // The timer is started only once the base panel exists; on failure none is started.
  if (!VPanel::CreatePanel(pParent)) return false;
  StartTimer(TransmissionLayout::kTimerMs);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Timer

void VTransmissionGauge::OnTimer() {
  // Each one byte, written whole by the reader thread; '?' for a half the transmission does not
  // report now, as before it ever has. Each half has its own age.
  const auto reported = [](J1939Parser::Gear gear) { return g_pJ1939Parser && g_pJ1939Parser->HasGear(gear); };
  // With no parser, or one that has no gear of this kind, kNotReported is taken instead of the
  // stored byte; each load is relaxed, with no order against the other.
  m_chSelected =
      reported(J1939Parser::Gear::Selected) ? g_chSelectedGear.load(std::memory_order_relaxed) : kNotReported;
  m_chAttained =
      reported(J1939Parser::Gear::Attained) ? g_chAttainedGear.load(std::memory_order_relaxed) : kNotReported;
  // ShouldRepaint gets the pair last painted and the pair just taken; update() only schedules a
  // paint.
  if (TransmissionLayout::ShouldRepaint(m_chLastSelected, m_chLastAttained, m_chSelected, m_chAttained)) update();
}

// ---------------------------------------------------------------------------------------------
// Painting

void VTransmissionGauge::OnPaint(QPainter& dc) {
  const QColor back = ColorRefToQColor(ApplyBackgroundRule(m_settings.m_bUseStaticColor));
  const QRect qClient = rect();
  dc.fillRect(qClient, back);
  const PanelRect client = PanelDrawing::ToPanelRect(qClient);
  const auto cells = TransmissionLayout::Split(m_settings, client);
  // When the settings show neither character, only the background is painted.
  if (cells.selected || cells.attained) {
    // Built from the height TransmissionLayout derives from the client height, then kept until the
    // flag is set again.
    if (m_bFontDirty) {
      m_font = PanelDrawing::Font(TransmissionLayout::FontHeight(client.Height()));
      m_bFontDirty = false;
    }
    dc.setFont(m_font);
    dc.setPen(ColorRefToQColor(EnsureDefaultPalette().m_crData));
    const int nFlags =
        static_cast<int>(PanelDrawing::TopAligned(PanelProperties::AlignmentToIndex(m_settings.m_nFontFormat)));
    if (cells.selected)
      dc.drawText(PanelDrawing::ToQRect(*cells.selected), nFlags,
                  QString(QLatin1Char(TransmissionLayout::Shown(m_chSelected))));
    if (cells.attained)
      dc.drawText(PanelDrawing::ToQRect(*cells.attained), nFlags,
                  QString(QLatin1Char(TransmissionLayout::Shown(m_chAttained))));
  }
  // Recorded even when nothing was drawn, so the next tick compares against what this paint saw.
  m_chLastSelected = m_chSelected;
  m_chLastAttained = m_chAttained;
}

// ---------------------------------------------------------------------------------------------
// Properties

void VTransmissionGauge::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VTransmissionGauge::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VTransmissionGauge::RunPropertiesDialog() {
  VTransmissionDlg dlg(this);
  RunSettingsDialog(dlg);
}
