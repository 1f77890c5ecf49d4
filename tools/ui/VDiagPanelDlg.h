#pragma once
// "Diagnostics Panel Options": the panel's own background colour with "Use Unique Color", and
// the warning background of the alarm, each on a colour button that opens the colour chooser. The
// panel puts its settings and its own background colour in (SetSettings); on OK it takes back
// Settings() and Color().

#include <QDialog>

#include "gauges/DiagPanelSettings.h"
#include "platform/ColorRef.h"

class QCheckBox;
class QDialogButtonBox;
class VColorButton;

class VDiagPanelDlg : public QDialog {
  Q_OBJECT

public:
  explicit VDiagPanelDlg(QWidget* pParent = nullptr);

  void SetSettings(const DiagPanelSettings& settings, ColorRef crColor);
  DiagPanelSettings Settings() const;
  ColorRef Color() const;

  QCheckBox* UniqueCheck() const { return m_pUseStaticColor; }
  VColorButton* ColorButton() const { return m_pBtnColor; }
  VColorButton* WarningButton() const { return m_pBtnWarning; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  DiagPanelSettings m_given;
  QCheckBox* m_pUseStaticColor;
  VColorButton* m_pBtnColor;
  VColorButton* m_pBtnWarning;
  QDialogButtonBox* m_pButtons;
};
