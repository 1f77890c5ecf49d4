#pragma once
// "Text Panel Settings": the caption, its alignment, and the background colour with "Use Unique
// Color". The panel fills the settings in and puts them into the controls (UpdateData(false));
// on OK it takes them back after UpdateData(true).

#include <QDialog>
#include <string>

#include "platform/ColorRef.h"

class QDialogButtonBox;
class QLineEdit;
class VAlignmentRadios;
class VColorChooser;

class VTextDlg : public QDialog {
  Q_OBJECT

public:
  explicit VTextDlg(QWidget* pParent = nullptr);

  int m_nAlignment = -1;  // radio index 0 to 2; -1 while none is chosen
  std::string m_strText;  // UTF-8
  ColorRef m_crColor{0xFFFFFF};
  bool m_bUseStaticColor = false;

  // The settings into the controls, or with bSaveAndValidate from the controls.
  void UpdateData(bool bSaveAndValidate);

  QLineEdit* TextEdit() const { return m_pText; }
  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  QLineEdit* m_pText;
  VAlignmentRadios* m_pAlignment;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
