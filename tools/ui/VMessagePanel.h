#pragma once
// The message panel (panel type 'C'), the screen's message box: the text messages active now, one
// a line from the top, each on a band of its own colour with its text centred in the palette's
// data colour, the rest of the panel in the background colour. The panel is divided into
// Num-Lines lines; it may show only the messages of one parameter.
//
// Its 300 ms timer repaints the panel on each of its first ten ticks, and afterwards when a
// message changed its state (or a message shown was edited or deleted) since the panel's last
// paint (a panel limited to one parameter shows nothing of that parameter's value, so the value
// alone never repaints it). Every panel sees every change for itself. The properties dialog is VMessagePanelDlg.
//
// User-interface thread only.

#include <cstdint>

#include "gauges/ui/VSettingsPanel.h"
#include "tools/MessagePanelSettings.h"

class QPainter;

class VMessagePanel : public VSettingsPanel<MessagePanelSettings> {
  Q_OBJECT

public:
  explicit VMessagePanel(const PanelOrigin& origin);
  ~VMessagePanel() override;

  // Creates the panel on the view and starts the timer and its countdown anew.
  bool CreatePanel(QWidget* pParent) override;
  // The properties (VMessagePanelDlg); a double click opens them too.
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // One tick of the timer: asks for a paint when there is something new to show.
  void OnTimer() override;

protected:
  void OnPaint(QPainter& dc) override;

private:
  void RunPropertiesDialog();

  int m_nStartupTicks = 0;         // ticks left that repaint whatever happened
  uint64_t m_nPaintedChanges = 0;  // the messages' change counter at the last paint
};
