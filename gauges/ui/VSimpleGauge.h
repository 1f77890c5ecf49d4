#pragma once
// The simple gauge (panel type '1'): one parameter of the value store in up to three rows: a
// warning lamp and the parameter's name, the value with its unit in double height, and a bar in
// the parameter's red, yellow and green zones (SimpleGaugeLayout does the arithmetic). It keeps
// the parameter's number and looks its definition up at every paint, tick and properties OK, so a
// parameter edited, reloaded or deleted in the catalogue shows at the next tick; without a
// definition it draws only its background.
//
// Its 500 ms timer runs from its creation on the view until the Delete key or its end; a tick
// asks for a paint when the English reading has changed since the last paint (a value that came
// or went counts; cruise status: on every tick), which Qt gathers with the other panels' into the
// next frame. A value that is not there shows as a dash with a grey lamp and no bar. The
// properties dialog is VSimpleGaugeDlg.
//
// User-interface thread only.

#include <limits>
#include <optional>

#include "gauges/SimpleGaugeSettings.h"
#include "gauges/ui/VSettingsPanel.h"

class QPainter;
class VParameter;

class VSimpleGauge : public VSettingsPanel<SimpleGaugeSettings> {
  Q_OBJECT

public:
  explicit VSimpleGauge(const PanelOrigin& origin);
  ~VSimpleGauge() override;

  // Creates the panel on the view and starts the timer.
  bool CreatePanel(QWidget* pParent) override;
  // The properties (VSimpleGaugeDlg); a double click opens them too.
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // One tick of the timer: asks for a paint (update) when what is shown has changed. Does nothing
  // while the parameter has no definition.
  void OnTimer() override;

  // Fills one zone's share of the bar: the columns SimpleGaugeLayout::SegmentSpan gives, over the
  // bar's inner rectangle. Uses nothing of the panel's state.
  virtual void DrawGraphSegment(QPainter& dc, int nLeft, int nTop, int nRight, int nBottom, float fMin, float fMax,
                                float fFrom, float fTo, const QColor& color, float fValue);

  // The reading the last paint left: the English one when the bar is drawn, else the one shown
  // (none for a value that is not there). Not a number before the first paint, so the first tick
  // repaints.
  std::optional<float> m_lastReading = std::numeric_limits<float>::quiet_NaN();

protected:
  void OnPaint(QPainter& dc) override;

private:
  void RunPropertiesDialog();
};
