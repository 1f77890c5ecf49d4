#pragma once
// Tires, Status: the "Tire Status" dialog. Four times a second it shows a line for each of the 16
// sensor slots of the tire table and whether tire messages arrive ("Disconnected" until the first,
// "Ok" while they come, "Error" 2.75 s after they stop). "Learn" makes the monitor learn a new
// sensor into the selected slot, "Abort Learning" stops that (only one of the two is usable at a
// time), "Clear" makes it forget the selected slot's sensor, and "Query" asks the monitor for its
// sensor reports, as the dialog does when it opens.
//
// The layout grid says which slot sits at each tire position; "6 Wheel", "8 Wheel", "6+4 Wheels"
// and "8+4 Wheels" fill it with those layouts. OK (or Enter) saves the grid as Tire-Data.xml and
// its copy, a value still being typed included, and the tire panels show it; Escape closes the
// dialog and saves nothing. There is no Cancel button and no close box.

#include <QBasicTimer>
#include <QDialog>
#include <cstddef>
#include <memory>
#include <string>

#include "tools/TireLayout.h"
#include "tools/TireStatusText.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class VTireLayoutGrid;

class VTireStatusDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr int kTimerMs = 250;

  explicit VTireStatusDlg(QWidget* pParent = nullptr);
  ~VTireStatusDlg() override;

  // The dialog opening: placeholder lines, the timer, the query to the monitor, and the grid
  // from Tire-Data.xml (or its copy; the user is told when they do not load).
  void OnInitDialog();
  // One tick: the lines, the learn buttons, the message box's status, the grid redrawn.
  void OnTimer();
  bool IsTimerRunning() const { return m_timer.isActive(); }

  void OnLearn();
  void OnClear();
  void OnAbortLearning();
  void OnQuery();
  void OnLayout(TireLayout::BuiltIn layout);

  // The line of a sensor slot as the list shows it.
  static std::string FormatSensorLine(size_t index);

  QListWidget* SensorList() const { return m_pList; }
  VTireLayoutGrid* Grid() const { return m_pGrid; }
  QLineEdit* StatusEdit() const { return m_pStatus; }
  QPushButton* LearnButton() const { return m_pLearn; }
  QPushButton* AbortLearningButton() const { return m_pAbort; }

  // OK: saves the grid, then closes.
  void accept() override;
  // Escape: closes, saving nothing.
  void reject() override;

protected:
  void timerEvent(QTimerEvent* pEvent) override;

private:
  // The selected slot of the list; none shows the message and gives -1.
  int SelectedSlot(const char* message) const;

  QLineEdit* m_pStatus;
  QPushButton* m_pLearn;
  QPushButton* m_pAbort;
  QListWidget* m_pList;
  VTireLayoutGrid* m_pGrid;
  QBasicTimer m_timer;
  std::unique_ptr<TireStatusText::LinkWatch> m_pWatch;
};
