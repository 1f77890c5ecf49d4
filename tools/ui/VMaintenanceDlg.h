#pragma once
// Maintenance: the "Maintenance Tracking" dialog. The upper half lists the scheduled items by due
// date with their urgency colours; Add and Edit open "Maintenance Item Properties", Delete removes
// the selected item, Perform records a service of it now (at the odometer's reading) and adds the
// service to the lower half, the completed services, sorted by their text, whose Edit opens
// "Maintenance Instance" and whose Delete removes one. Each half has an actions box showing the
// selected record's actions, one a line, which the user edits in place. No button is ever
// disabled; an action without its selected record does nothing.
//
// While the odometer has never been read no mileage is taken from it: Add offers no miles for the
// last service and asks for them, Perform asks for the service's miles in "Maintenance Instance"
// (Cancel performs nothing), and the urgency colours go by the dates alone.
//
// The records are read from maintenance.tyr when the dialog is made and written back when it
// ends, however it ends (OK, Escape, the close box). A damaged file is kept aside as .bad by the
// reader; when it could not be, the dialog writes nothing.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tools/MaintenanceFile.h"

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class VMaintItemDlg;
class VMaintItemListBox;

class VMaintenanceDlg : public QDialog {
  Q_OBJECT

public:
  using Clock = std::function<int64_t()>;
  using Odometer = std::function<std::optional<double>()>;

  // odometer gives the lifetime miles, none while the odometer has never been read; clock the
  // current time (seconds since 1970), the system's when none is given; path the file.
  explicit VMaintenanceDlg(Odometer odometer, QWidget* pParent = nullptr, Clock clock = {},
                           std::string path = MaintenanceFile::kFileName);
  ~VMaintenanceDlg() override;

  // The buttons.
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnPerform();
  void OnCompletedEdit();
  void OnCompletedDelete();

  // Writes the file and lets go of every record, then ends the dialog.
  void done(int result) override;

  VMaintItemListBox* ItemList() const { return m_pItemList; }
  QListWidget* CompletedList() const { return m_pCompletedList; }

  MaintenanceItemList m_items;                     // scheduled items
  MaintenanceHistory m_history;                    // completed services
  VMaintenanceItem* m_pSelItem = nullptr;          // the item last selected; none after a delete
  VMaintenanceInstance* m_pSelInstance = nullptr;  // the service last selected; none after a delete

private:
  void OnItemSelected();
  void OnInstanceSelected();
  void OnItemActionsEdited();
  void OnInstanceActionsEdited();
  // Sets an actions box from the program: the record's actions are not rebuilt from it.
  void ShowActions(QPlainTextEdit* edit, const std::vector<std::string>& actions);
  // Adds the line of a completed service where the sorted list puts it; returns it.
  QListWidgetItem* AddCompletedLine(VMaintenanceInstance* pInstance);
  QListWidgetItem* CompletedLineOf(const VMaintenanceInstance* pInstance) const;
  // Puts item's line again where its due time puts it, selected.
  void ReplaceItemLine(VMaintenanceItem* pItem);
  void SelectItemRow(int row);
  // Removes a line without another line becoming the selected one.
  static void RemoveLine(QListWidget* list, QListWidgetItem* line);
  // The name, mode and intervals the item dialog gives, and the due rule.
  static void TakeFromItemDialog(VMaintenanceItem& item, const VMaintItemDlg& dialog);
  void WriteFile();
  // The odometer now; none while it has never been read.
  std::optional<double> Miles() const;

  Odometer m_odometer;
  Clock m_clock;
  std::string m_strPath;
  bool m_bWritten = false;
  bool m_bSettingActions = false;
  VMaintItemListBox* m_pItemList;
  QPlainTextEdit* m_pItemActions;
  QListWidget* m_pCompletedList;
  QPlainTextEdit* m_pInstanceActions;
};
