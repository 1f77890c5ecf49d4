#pragma once
// The multibar (panel type '5'): up to 99 parameters side by side, each in a column of equal width
// with a vertical bar for its English value within its gauge range and, below the bar, its
// abbreviation, value and unit as the settings ask (MultiBarLayout does the arithmetic). Each
// column takes its colours by its place in the list (SeriesColors); the texts are drawn in the
// palette's caption colour. It keeps the parameters' numbers and looks their definitions up at
// every paint; a column whose definition is missing stays empty.
//
// Its 500 ms timer runs from its creation on the view until the Delete key or its end; every tick
// repaints the whole panel. The properties dialog is VMultiBarDlg.
//
// User-interface thread only.

#include "gauges/MultiBarSettings.h"
#include "gauges/ui/VSettingsPanel.h"

class QPainter;

class VMultiBar : public VSettingsPanel<MultiBarSettings> {
  Q_OBJECT

public:
  explicit VMultiBar(const PanelOrigin& origin);
  ~VMultiBar() override;

  // Creates the panel on the view and starts the timer.
  bool CreatePanel(QWidget* pParent) override;
  // The properties (VMultiBarDlg); a double click opens them too.
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // One tick of the timer: the whole panel is painted again.
  void OnTimer() override;

protected:
  void OnPaint(QPainter& dc) override;

private:
  void RunPropertiesDialog();
};
