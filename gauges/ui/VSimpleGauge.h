#pragma once
// The simple gauge (panel type '1'): one parameter of the value store in up to three rows: a
// warning lamp and the parameter's name, the value with its unit in double height, and a bar in
// the parameter's red, yellow and green zones (SimpleGaugeLayout does the arithmetic). It keeps
// the parameter's number and looks its definition up at every paint, tick and properties OK, so a
// parameter edited, reloaded or deleted in the catalogue shows at the next tick; without a
// definition it draws only its background.
//
// Its 500 ms timer runs from its creation on the view until the Delete key or its end; a tick
// asks for a paint when what the gauge shows (Shown: the value's text, the lamp, the bar's
// columns) differs from what the last paint drew, which Qt gathers with the other panels' into
// the next frame; a value that came or went is such a difference. A value that is not there shows as a dash with a grey
// lamp and no bar. The properties dialog is VSimpleGaugeDlg.
//
// User-interface thread only.

#include <array>
#include <optional>
#include <string>

#include "gauges/SimpleGaugeLayout.h"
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

  // One tick of the timer: asks for a paint (update) when what is shown has changed.
  void OnTimer() override;

  // What the gauge shows at its size: the value row's text (when the value or the unit shows),
  // the lamp's zone (none: the grey lamp of a value that is not there) and the columns each zone
  // of the bar fills (when the bar shows). Nothing without a definition.
  struct Shown {
    bool bDefined = false;
    std::string value;
    std::optional<SimpleGaugeLayout::Zone> lamp;
    std::array<std::optional<SimpleGaugeLayout::Span>, 5> bar{};
    bool operator==(const Shown&) const = default;
  };
  Shown ShownNow() const;

protected:
  void OnPaint(QPainter& dc) override;
  // Asks for a paint when ShownNow differs from what the last paint drew.
  void UpdateWhenChanged();

private:
  void RunPropertiesDialog();

  std::optional<Shown> m_painted;  // what the last paint drew; none before the first
};
