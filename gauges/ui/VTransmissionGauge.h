#pragma once
// The transmission indicator (panel type '4'): the transmission's selected range and attained
// gear, each one character as tall as the panel, side by side (selected left, attained right) or
// one alone over the whole panel (TransmissionLayout does the arithmetic). The characters are the
// bytes the bus last reported (g_chSelectedGear, g_chAttainedGear; '?' until the transmission has
// reported, and again while it has not for the value store's stale time); one that is not
// printable ASCII shows as a blank. Drawn in the palette's Gauge Text colour.
//
// Its 250 ms timer runs from its creation on the view until the Delete key or its end; a tick
// repaints only when either character differs from the one last painted. The properties dialog
// is VTransmissionDlg.
//
// User-interface thread only.

#include "gauges/TransmissionSettings.h"
#include "gauges/ui/VSettingsPanel.h"

class QPainter;

class VTransmissionGauge : public VSettingsPanel<TransmissionSettings> {
  Q_OBJECT

public:
  explicit VTransmissionGauge(const PanelOrigin& origin);
  ~VTransmissionGauge() override;

  // Creates the panel on the view and starts the timer.
  bool CreatePanel(QWidget* pParent) override;
  // The properties (VTransmissionDlg); a double click opens them too.
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // One tick of the timer: takes the two characters and repaints when either changed.
  void OnTimer() override;

  char m_chLastAttained = ' ';  // as last painted
  char m_chLastSelected = ' ';
  // What shows while the transmission does not report.
  static constexpr char kNotReported = '?';
  char m_chAttained = kNotReported;  // as taken at the last tick
  char m_chSelected = kNotReported;

protected:
  void OnPaint(QPainter& dc) override;

private:
  void RunPropertiesDialog();
};
