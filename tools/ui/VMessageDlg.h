#pragma once
// "Text Message Configuration": every message in a list (VMessageListBox) with Add, Edit and
// Delete, and OK. The dialog works on g_messageList directly: every change holds at once, also
// for the evaluation that goes on while it is open. Add and Edit run the Text Message Editor
// (VMessageItemDlg); Add starts it empty (PID 0, value 0, Over, no text, white) and puts the new
// message at the head of the list. Delete deletes the selected message whatever its state and
// selects the first line. Edit and Delete are enabled exactly while a line is selected. There is
// no Cancel: whatever closes the dialog, the caller saves Messages.xml.

#include <QDialog>

class QPushButton;
class VMessage;
class VMessageListBox;

class VMessageDlg : public QDialog {
  Q_OBJECT

public:
  explicit VMessageDlg(QWidget* pParent = nullptr);

  void OnAdd();
  void OnEdit();
  void OnDelete();

  VMessageListBox* List() const { return m_pList; }
  QPushButton* AddButton() const { return m_pAdd; }
  QPushButton* EditButton() const { return m_pEdit; }
  QPushButton* DeleteButton() const { return m_pDelete; }
  QPushButton* OkButton() const { return m_pOk; }

private:
  void UpdateButtons();

  VMessageListBox* m_pList;
  QPushButton* m_pAdd;
  QPushButton* m_pEdit;
  QPushButton* m_pDelete;
  QPushButton* m_pOk;
};
