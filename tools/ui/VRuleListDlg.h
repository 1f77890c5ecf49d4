#pragma once
// The frame the Audible Alarms and Text Message Configuration dialogs share: their list of rules
// (a VRuleListBox of the dialog's kind) above Add, Edit, Delete and OK (the default button; it
// closes the dialog). The buttons run the dialog's OnAdd, OnEdit and OnDelete; Edit and Delete
// are enabled exactly while a line is selected (UpdateButtons, also after each change).

#include <QDialog>

class QPushButton;
class VRuleListBox;

class VRuleListDlg : public QDialog {
  Q_OBJECT

public:
  virtual void OnAdd() = 0;
  virtual void OnEdit() = 0;
  virtual void OnDelete() = 0;

  QPushButton* AddButton() const { return m_pAdd; }
  QPushButton* EditButton() const { return m_pEdit; }
  QPushButton* DeleteButton() const { return m_pDelete; }
  QPushButton* OkButton() const { return m_pOk; }

protected:
  // pList: the dialog's list, made without a parent; the dialog takes it.
  VRuleListDlg(QWidget* pParent, const QString& title, VRuleListBox* pList);

  void UpdateButtons();

private:
  VRuleListBox* m_pRules;
  QPushButton* m_pAdd;
  QPushButton* m_pEdit;
  QPushButton* m_pDelete;
  QPushButton* m_pOk;
};
