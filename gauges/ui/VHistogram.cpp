#include "gauges/ui/VHistogram.h"

#include <QPainter>

#include "gauges/ui/VHistogramDlg.h"

VHistogram::VHistogram(const PanelOrigin& origin) : VSettingsPanel(origin) {
  // A new chart in the background the panel has (white, or a loaded panel's saved one).
  m_history.Fill(m_crBack);
}

VHistogram::~VHistogram() = default;

bool VHistogram::CreatePanel(QWidget* pParent) {
  if (!VPanel::CreatePanel(pParent)) return false;
  StartTimer(HistogramHistory::kTimerMs);
  return true;
}

void VHistogram::CopyFrom(const VHistogram& other) {
  VSettingsPanel::CopyFrom(other);
  // Not the chart: an empty one in the copied background.
  m_history.Fill(m_crBack);
}

QImage VHistogram::Chart() const {
  constexpr int n = HistogramHistory::kSize;
  return QImage(reinterpret_cast<const uchar*>(m_history.Bits()), n, n, n * 4, QImage::Format_RGB32);
}

// ---------------------------------------------------------------------------------------------
// Timer

void VHistogram::OnTimer() {
  if (!HistogramHistory::SampleDue(m_nTicks, m_settings.m_nScanRate)) return;
  // The background of the last paint clears the new column. A chart that stays as it was (a
  // blank one while no value is there) is not painted again.
  const HistogramHistory before = m_history;
  m_history.Sample(m_settings.m_pids, m_crBack);
  if (!(m_history == before)) update();
}

// ---------------------------------------------------------------------------------------------
// Painting

void VHistogram::OnPaint(QPainter& dc) {
  // Not drawn: the next samples clear their new columns with it.
  ApplyBackgroundRule(m_settings.m_bUseStaticColor);
  // Each chart pixel a block of whole pixels: no smoothing between them.
  dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
  dc.drawImage(rect(), Chart());
}

// ---------------------------------------------------------------------------------------------
// Properties

void VHistogram::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VHistogram::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VHistogram::RunPropertiesDialog() {
  VHistogramDlg dlg(this);
  // The chart and the tick count go on as they are.
  RunSettingsDialog(dlg);
}
