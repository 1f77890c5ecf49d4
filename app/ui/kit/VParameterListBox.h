#pragma once
// The parameter list of the panels' properties dialogs: the Name of every definition of
// g_parameterList, in case-insensitive alphabetical order.
// - Single choice (one parameter): the item of the panel's PID is selected; choosing an item
//   makes the PID that of the first definition with exactly that Name.
// - Multiple choice (a click toggles an item): the items of the panel's PIDs are selected;
//   every change rebuilds the PIDs from the selected items in list order, so they follow the
//   names' order, not the clicks'. At most 99 items can be selected: a further one is refused
//   (SelectionRefused tells the dialog, which may say so).
// A PID that no definition has stays as it was given until the user changes the selection.

#include <QListWidget>
#include <cstdint>
#include <vector>

class VParameterListBox : public QListWidget {
  Q_OBJECT

public:
  enum class Mode { Single, Multiple };

  explicit VParameterListBox(Mode mode, QWidget* pParent = nullptr);

  // Single choice.
  void SetPid(uint16_t wPid);
  uint16_t Pid() const { return m_wPid; }
  // Multiple choice; only the first 99 count.
  void SetPids(const std::vector<uint16_t>& pids);
  const std::vector<uint16_t>& Pids() const { return m_pids; }

  // The item showing a name; null when none does.
  QListWidgetItem* ItemNamed(const QString& name) const;

signals:
  // A selection beyond 99 items was refused (multiple choice).
  void SelectionRefused();

private:
  void Fill();
  void OnSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

  Mode m_mode;
  uint16_t m_wPid = 0;
  std::vector<uint16_t> m_pids;
  bool m_bFilling = false;
};
