#pragma once
// "Message Box Configuration": the message panel's number of lines ("Message Lines", 1 to 99),
// whether it shows only the messages of one parameter ("Limit to Messages Based on a Particular
// Parameter") and which (the sorted list of every parameter's Name), and its background colour
// with "Use Unique Color". The panel puts its settings and its own background colour in
// (SetSettings); on OK it takes back Settings() and Color(), as OK took them from the controls.
// OK refuses a number of lines outside 1 to 99 and keeps the dialog open. An OK of the colour
// chooser marks the screen modified, even when the dialog is cancelled afterwards.

#include <QDialog>

#include "platform/ColorRef.h"
#include "tools/MessagePanelSettings.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class VColorChooser;
class VParameterListBox;

class VMessagePanelDlg : public QDialog {
  Q_OBJECT

public:
  explicit VMessagePanelDlg(QWidget* pParent = nullptr);

  void SetSettings(const MessagePanelSettings& settings, ColorRef crColor);
  MessagePanelSettings Settings() const { return m_settings; }
  ColorRef Color() const { return m_crColor; }

  void accept() override;

  QLineEdit* LinesEdit() const { return m_pLines; }
  QCheckBox* LimitCheck() const { return m_pLimit; }
  VParameterListBox* ParameterList() const { return m_pList; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  // The values into the controls, or with bSaveAndValidate from them: false (after the message)
  // when the number of lines is not one of 1 to 99, the values then as they were.
  bool UpdateData(bool bSaveAndValidate);

  MessagePanelSettings m_settings;
  ColorRef m_crColor{0xFFFFFF};
  QLineEdit* m_pLines;
  QCheckBox* m_pLimit;
  VParameterListBox* m_pList;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
