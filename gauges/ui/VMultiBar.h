#pragma once
// The multibar (panel type '5'): up to 99 parameters side by side, each in a column of equal width
// with a vertical bar for its English value within its gauge range and, below the bar, its
// abbreviation, value and unit as the settings ask (MultiBarLayout does the arithmetic). Each
// column takes its colours by its place in the list (SeriesColors); the texts are drawn in the
// palette's caption colour. It keeps the parameters' numbers and looks their definitions up at
// every paint; a column whose definition is missing stays empty.
//
// Its 500 ms timer runs from its creation on the view until the Delete key or its end; a tick
// repaints the panel when what it shows (Shown: each column's value text and the top of its bar)
// differs from what the last paint drew. The properties dialog is VMultiBarDlg.
//
// User-interface thread only.

#include <optional>
#include <string>
#include <vector>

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

  // One tick of the timer: asks for a paint when what is shown has changed.
  void OnTimer() override;

  // What one column shows at the panel's size: whether its parameter has a definition, its value
  // text (when values show) and the top of its bar (none: no bar).
  struct Column {
    bool bDefined = false;
    std::string value;
    std::optional<int> barTop;
    bool operator==(const Column&) const = default;
  };
  using Shown = std::vector<Column>;
  Shown ShownNow() const;

protected:
  void OnPaint(QPainter& dc) override;

private:
  void RunPropertiesDialog();

  std::optional<Shown> m_painted;  // what the last paint drew; none before the first
};
