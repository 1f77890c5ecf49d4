#pragma once
// The clock panel (panel type '7'): the local time on a 12-hour clock, with "AM"/"PM" and the
// date when asked (ClockFace builds the text), drawn centred from the top in one heavy Arial line
// as high as the panel, in the palette's Captions colour on the panel's background (its own
// colour with "Use Unique Color", else the palette's Gauge Background).
//
// Its 1000 ms timer runs from its creation on the view until its end; a tick repaints when the
// text it would show differs from the text last drawn, so a new minute shows within a second and a
// clock set by whole hours shows the new hour at once. The properties dialog is VClockDlg; a
// double click does nothing.
//
// User-interface thread only.

#include <functional>
#include <string>

#include "gauges/ClockFace.h"
#include "gauges/ClockPanelSettings.h"
#include "gauges/ui/VSettingsPanel.h"

class QPainter;

class VClockPanel : public VSettingsPanel<ClockPanelSettings> {
  Q_OBJECT

public:
  // Where the panel reads the time (the local clock unless a test says otherwise).
  using Clock = std::function<ClockFace::Time()>;

  explicit VClockPanel(const PanelOrigin& origin);
  ~VClockPanel() override;

  // Creates the panel on the view and starts the timer.
  bool CreatePanel(QWidget* pParent) override;
  // The properties (VClockDlg).
  void OnRButtonUp(unsigned nFlags, QPoint point) override;

  // One tick of the timer: asks for a paint when the text has changed since the last paint.
  void OnTimer() override;

  void SetClock(Clock clock);
  // The text the last paint drew; empty before the first.
  const std::string& LastDrawnText() const { return m_strLastDrawn; }

protected:
  void OnPaint(QPainter& dc) override;

private:
  std::string CurrentText() const;

  Clock m_clock;
  std::string m_strLastDrawn;
};
