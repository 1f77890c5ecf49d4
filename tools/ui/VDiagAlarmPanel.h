#pragma once
// The diagnostics panel (panel type 'E'): the time and date while no fault is active, and an
// alarm while the bus reports one: the warning colour, the heading "Error Code Thrown", up to
// three fault lines with blinking dots, an OK button with the choice of how long to ignore
// faults, and "Show All Codes" (Recent Diagnostic Events) once four or more faults are listed.
// DiagAlarmState decides at each tick of its 1000 ms timer what shows; the timer runs from the
// panel's creation on the view until the Delete key or its end, also while faults are ignored.
// The controls are laid out again at every size (DiagPanelLayout). The properties dialog is
// VDiagPanelDlg; the panel is not pasted.
//
// User-interface thread only.

#include <QStringList>

#include "gauges/DiagPanelSettings.h"
#include "gauges/ui/VSettingsPanel.h"
#include "tools/DiagAlarmState.h"

class QComboBox;
class QPushButton;

class VDiagAlarmPanel : public VSettingsPanel<DiagPanelSettings> {
  Q_OBJECT

public:
  explicit VDiagAlarmPanel(const PanelOrigin& origin);
  ~VDiagAlarmPanel() override;

  // Creates the panel on the view, lays out its controls (hidden) and starts the timer.
  bool CreatePanel(QWidget* pParent) override;
  // The properties (VDiagPanelDlg); a double click opens them too.
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // One tick of the timer: the alarm or the clock, the controls shown or hidden, a repaint.
  void OnTimer() override;
  // OK: clears the fault list and sets the ignore time by the list's selection; nothing without
  // a selection.
  void OnAcknowledge();
  // Show All Codes: Recent Diagnostic Events, modally over the panel.
  void OnShowAllCodes();

  // The fault lines the alarm shows now: the first three listed, each with its own bus's texts.
  static QStringList AlarmLines();

  QPushButton* OkButton() const { return m_pOkButton; }
  QComboBox* IgnoreCombo() const { return m_pIgnoreCombo; }
  QPushButton* ShowAllButton() const { return m_pShowAllButton; }

  DiagAlarmState m_state;

protected:
  void OnPaint(QPainter& dc) override;
  void resizeEvent(QResizeEvent* pEvent) override;

private:
  void LayOutControls();
  void RunPropertiesDialog();
  void PaintAlarm(QPainter& dc);
  void PaintClock(QPainter& dc);

  QPushButton* m_pOkButton;
  QComboBox* m_pIgnoreCombo;
  QPushButton* m_pShowAllButton;
};
