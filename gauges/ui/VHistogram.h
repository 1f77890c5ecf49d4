#pragma once
// The histogram (panel type '6'): a strip chart of up to 99 parameters. Its 60 x 60 chart
// (HistogramHistory, drawn as a QImage over the chart's own pixels) scrolls one column to the
// left at each sample, every parameter setting one dot in its colour at the height of its English
// value within its gauge range, and is shown stretched over the whole panel. The chart is never
// saved: a panel starts with an empty one in the background it is built with (white when new, the
// saved one when loaded, the copied one when pasted).
//
// Its one-second timer runs from its creation on the view until the Delete key or its end; a
// sample is taken every Scan-Rate + 1 ticks, and the panel repainted when it changed the chart (a
// blank chart stays as it is while no value is there). A change of background
// colour enters the chart column by column as it scrolls. The properties dialog is
// VHistogramDlg.
//
// User-interface thread only.

#include <QImage>

#include "gauges/HistogramHistory.h"
#include "gauges/HistogramSettings.h"
#include "gauges/ui/VSettingsPanel.h"

class QPainter;

class VHistogram : public VSettingsPanel<HistogramSettings> {
  Q_OBJECT

public:
  explicit VHistogram(const PanelOrigin& origin);
  ~VHistogram() override;

  // Creates the panel on the view and starts the timer.
  bool CreatePanel(QWidget* pParent) override;
  // The properties (VHistogramDlg); a double click opens them too.
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // Paste Gauge: the shared settings and the histogram's own; the chart starts empty in the copied
  // background.
  void CopyFrom(const VHistogram& other);

  // One tick of the timer: a sample when one is due, and a repaint when it changed the chart.
  void OnTimer() override;

  // The chart as the panel draws it (sharing the chart's pixels: valid while the panel lives and
  // takes no sample).
  QImage Chart() const;

  HistogramHistory m_history;
  unsigned m_nTicks = 0;  // ticks since the last sample

protected:
  void OnPaint(QPainter& dc) override;

private:
  void RunPropertiesDialog();
};
