#include "gauges/ui/VClockPanel.h"

#include "app/ShellGlobals.h"
#include "gauges/ui/VClockDlg.h"

VClockPanel::VClockPanel(const PanelOrigin& origin) : VSettingsPanel(origin), m_clock(&ClockFace::LocalNow) {}

VClockPanel::~VClockPanel() = default;

bool VClockPanel::CreatePanel(QWidget* pParent) {
  if (!VPanel::CreatePanel(pParent)) return false;
  StartTimer(ClockFace::kTimerMs, TimerAtDelete::RunsOn);
  return true;
}

void VClockPanel::SetClock(Clock clock) {
  m_clock = clock ? std::move(clock) : Clock(&ClockFace::LocalNow);
  update();
}

std::string VClockPanel::CurrentText() const {
  return ClockFace::Text(m_clock(), m_settings.m_bShowAmPm, m_settings.m_bShowDate);
}

// ---------------------------------------------------------------------------------------------
// Timer

void VClockPanel::OnTimer() {
  if (CurrentText() != m_strLastDrawn) update();
}

// ---------------------------------------------------------------------------------------------
// Painting

void VClockPanel::OnPaint(QPainter& dc) {
  // One reading of the clock per paint; the timer compares its next reading with this text.
  m_strLastDrawn = CurrentText();
  PaintTextLine(dc, m_settings.m_bUseStaticColor, Qt::AlignHCenter | Qt::AlignTop,
                QString::fromStdString(m_strLastDrawn));
}

// ---------------------------------------------------------------------------------------------
// Properties

void VClockPanel::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) {
  VClockDlg dlg(this);
  RunSettingsDialog(dlg);
  // The screen counts as changed whatever button closed the dialog.
  g_bScreenModified = true;
}
