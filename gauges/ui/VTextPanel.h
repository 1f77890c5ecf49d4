#pragma once
// The text panel (panel type '9'): a fixed caption typed by the user, drawn in one heavy Arial
// line as high as the panel, from the top, aligned left, centred or right and cut at the panel's
// edges; in the palette's Captions colour on the panel's background (its own colour with "Use
// Unique Color", else the palette's Gauge Background). The caption is drawn as it stands: '&'
// marks nothing. It shows no live data and has no timer. The properties dialog is VTextDlg.
//
// User-interface thread only.

#include "gauges/TextPanelSettings.h"
#include "gauges/ui/VSettingsPanel.h"

class QPainter;

class VTextPanel : public VSettingsPanel<TextPanelSettings> {
  Q_OBJECT

public:
  explicit VTextPanel(const PanelOrigin& origin);
  ~VTextPanel() override;

  // The properties (VTextDlg); a double click opens them too.
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

protected:
  void OnPaint(QPainter& dc) override;

private:
  void RunPropertiesDialog();
};
