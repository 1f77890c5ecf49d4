#pragma once
// Advanced, Parameter Editor: the "Parameter Editor" dialog. The list shows every definition of
// the catalogue by name, in alphabetical order; the edits show every field of the one selected,
// and what the user types goes into that definition when another is selected, on "New" and on
// "OK". "New" appends a definition named "NEW GAUGE", "Delete" deletes the one shown (never the
// last one). The dialog changes g_parameterList in place; the command saves it after OK and puts
// it back as it was after Cancel.
//
// Each list item stands for its own definition, so two definitions of the same name are each
// reachable. A definition renamed keeps its place in the list until the dialog is opened again.
// Numbers are checked before they are used: a field that does not hold one (or a multiplier of
// 0, or a PID above 65535) is named in a message, gets the focus, and nothing is taken. So is a
// Format typed that the display cannot use (one conversion of a real number, such as "%.1f").

#include <QDialog>
#include <array>
#include <string>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class VParameter;

class VParameterEditor : public QDialog {
  Q_OBJECT

public:
  explicit VParameterEditor(QWidget* pParent = nullptr);

  // Fills the list from the catalogue, selects its first item and shows that definition.
  void OnInitDialog();
  // The user selected another item: the edits go into the definition they show, then the
  // selected one is shown. When an edit holds no usable number the selection goes back.
  void OnSelChange();
  void OnNew();
  void OnDelete();
  void accept() override;

  // The definition the edits show; null only while the catalogue is empty.
  VParameter* Current() const { return m_pCurrent; }

private:
  // The float fields, in the order of the edits.
  enum RealField { kGaugeMin, kGaugeMax, kLowRed, kLowYellow, kHighRed, kHighYellow, kOffset, kMultiplier, kRealCount };

  // Checks every number of the edits, then copies every edit into the current definition and
  // shows a changed name in its item. False, with a message naming the field, when a number is
  // not usable; nothing is copied then.
  bool TakeEdits();
  void ShowDefinition(VParameter* pDefinition);
  // The item that stands for a definition; null when none does.
  QListWidgetItem* ItemOf(const VParameter* pDefinition) const;
  // A new item for a definition at its alphabetical place; its row.
  int InsertSorted(VParameter* pDefinition);
  void SelectRow(int row);
  void EnableEdits(bool enable);
  // The field of a definition that a float edit shows.
  static float VParameter::*RealMember(RealField field);

  QListWidget* m_pList;
  QLineEdit* m_pName;
  QLineEdit* m_pAbbreviation;
  QLineEdit* m_pPid;
  QLineEdit* m_pUnit;
  QLineEdit* m_pMetricUnit;
  QLineEdit* m_pFormat;
  std::array<QLineEdit*, kRealCount> m_reals{};
  // The text each float edit was given: an edit the user left alone keeps the exact value,
  // beyond the six digits shown.
  std::array<std::string, kRealCount> m_shownReals;
  QPushButton* m_pNew;
  QPushButton* m_pDelete;
  VParameter* m_pCurrent = nullptr;
};
