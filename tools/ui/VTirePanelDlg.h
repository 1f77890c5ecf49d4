#pragma once
// "Tire Gauge Settings": whether the tire panel shows each tire's status disc and pressure,
// whether the towed vehicle's axles are hidden, and the panel's own background colour with "Use
// Unique Color". The panel puts its settings and its own background colour in (SetSettings); on
// OK it takes back Settings() and Color().

#include <QDialog>

#include "platform/ColorRef.h"
#include "tools/TirePanelSettings.h"

class DialogChecks;
class QCheckBox;
class QDialogButtonBox;
class VColorButton;

class VTirePanelDlg : public QDialog {
  Q_OBJECT

public:
  explicit VTirePanelDlg(QWidget* pParent = nullptr);

  void SetSettings(const TirePanelSettings& settings, ColorRef crColor);
  TirePanelSettings Settings() const;
  ColorRef Color() const;

  VColorButton* ColorButton() const { return m_pColor; }
  QCheckBox* ShowIconCheck() const { return m_pShowIcon; }
  QCheckBox* ShowValueCheck() const { return m_pShowValue; }
  QCheckBox* DetachTowedCheck() const { return m_pDetachTowed; }
  QCheckBox* UseUniqueColorCheck() const { return m_pUseUniqueColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  // The check boxes with the settings they show, of s.
  DialogChecks Checks(TirePanelSettings& s) const;

  TirePanelSettings m_given;
  QCheckBox* m_pShowIcon;
  QCheckBox* m_pShowValue;
  QCheckBox* m_pDetachTowed;
  QCheckBox* m_pUseUniqueColor;
  VColorButton* m_pColor;
  QDialogButtonBox* m_pButtons;
};
