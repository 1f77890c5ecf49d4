#pragma once
// "Recent Diagnostic Events": the line of every listed fault of either bus, each with its own
// texts, in a fixed-pitch font so the columns line up, sorted as text; refilled every 500 ms when
// the number of listed faults has changed (a change of the active flag alone, or a wrap of the
// list that leaves the count, refills nothing). Clear List empties the fault list; View History
// shows DIAGNOSTICS.TXT (UserInterface::ShowTextFile); Clear History starts that file anew
// with its header alone, dropping the lines it refused before and still waiting for it (the fault
// list stays). Opened by the Diagnostics command and by the diagnostics panel's Show All Codes.

#include <QBasicTimer>
#include <QDialog>

class QListWidget;
class QPushButton;
class QTimerEvent;

class VDiagnosticsDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr int kRefreshMs = 500;

  explicit VDiagnosticsDlg(QWidget* pParent = nullptr);
  ~VDiagnosticsDlg() override;

  // The 500 ms tick: the list again when the count of listed faults has changed.
  void OnTimer();
  void OnClearList();
  void OnViewHistory();
  void OnClearHistory();

  QListWidget* List() const { return m_pList; }
  QPushButton* ClearListButton() const { return m_pClearList; }
  QPushButton* ViewHistoryButton() const { return m_pViewHistory; }
  QPushButton* ClearHistoryButton() const { return m_pClearHistory; }
  QPushButton* OkButton() const { return m_pOk; }

  int m_nShownCount = -1;  // the count when the list was last filled; -1 before the first fill

protected:
  void timerEvent(QTimerEvent* pEvent) override;

private:
  QBasicTimer m_timer;
  QListWidget* m_pList;
  QPushButton* m_pClearList;
  QPushButton* m_pViewHistory;
  QPushButton* m_pClearHistory;
  QPushButton* m_pOk;
};
