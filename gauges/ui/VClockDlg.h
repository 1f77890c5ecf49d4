#pragma once
// "Clock": the background colour (a colour button) with "Use Unique Color", and whether the date
// and "AM"/"PM" are shown. The panel puts its settings and its own background colour in
// (SetSettings); on OK it takes back Settings() and Color().

#include <QDialog>

#include "gauges/ClockPanelSettings.h"
#include "platform/ColorRef.h"

class DialogChecks;
class QCheckBox;
class QDialogButtonBox;
class VColorButton;

class VClockDlg : public QDialog {
  Q_OBJECT

public:
  explicit VClockDlg(QWidget* pParent = nullptr);

  void SetSettings(const ClockPanelSettings& settings, ColorRef crColor);
  ClockPanelSettings Settings() const;
  ColorRef Color() const;

  VColorButton* ColorButton() const { return m_pColor; }
  QCheckBox* UseUniqueColorCheck() const { return m_pUseUniqueColor; }
  QCheckBox* ShowDateCheck() const { return m_pShowDate; }
  QCheckBox* ShowAmPmCheck() const { return m_pShowAmPm; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  // The check boxes with the settings they show, of s.
  DialogChecks Checks(ClockPanelSettings& s) const;

  ClockPanelSettings m_given;
  QCheckBox* m_pUseUniqueColor;
  QCheckBox* m_pShowDate;
  QCheckBox* m_pShowAmPm;
  VColorButton* m_pColor;
  QDialogButtonBox* m_pButtons;
};
