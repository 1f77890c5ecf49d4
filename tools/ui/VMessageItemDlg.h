#pragma once
// "Text Message Editor": one message's parameter (the sorted list of every parameter's Name),
// text, relation (Over, Under, Equal, Bit Match, Bit Zero), trigger value (or bit mask) and
// colour ("Change Color" with its swatch). The caller fills the members; DoModal shows them and,
// on OK, leaves the dialog's values in them. OK refuses a trigger value that is not a number
// ("Please enter a number.") and keeps the dialog open.

#include <QDialog>
#include <cstdint>
#include <string>

#include "platform/ColorRef.h"

class QButtonGroup;
class QDialogButtonBox;
class QLineEdit;
class VColorChooser;
class VParameterListBox;

class VMessageItemDlg : public QDialog {
  Q_OBJECT

public:
  explicit VMessageItemDlg(QWidget* pParent = nullptr);

  uint16_t m_wPid = 0;
  ColorRef m_crColor{0xFFFFFF};
  std::string m_strText;
  int m_nRelation = -1;  // radio index 0 to 4; -1 while none is chosen
  float m_fValue = 0.0f;

  // The members into the controls, then the dialog modally (through the program's dialog runner).
  int DoModal();
  // The members into the controls, or with bSaveAndValidate from them: false (after the message)
  // when the trigger value is not a number, the members then as they were.
  bool UpdateData(bool bSaveAndValidate);

  void accept() override;

  VParameterListBox* ParameterList() const { return m_pList; }
  QLineEdit* TextEdit() const { return m_pText; }
  QLineEdit* ValueEdit() const { return m_pValue; }
  QButtonGroup* Relations() const { return m_pRelation; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  VParameterListBox* m_pList;
  QLineEdit* m_pText;
  QButtonGroup* m_pRelation;
  QLineEdit* m_pValue;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
