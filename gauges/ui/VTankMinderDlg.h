#pragma once
// "Tank Minder Properties": the text alignment, the layout, which items to show, captions, units,
// metric units, the recent economy, the background colour with "Use Unique Color", the tank's size
// and the fuel in it now, and "Fill Tank".
//
// The size and the level are whole numbers in the unit system the dialog shows ("Gal." or
// "Lit."). Only numbers the user typed count: they must be whole numbers from 0 to 999 (else "Enter
// an integer." or "Enter an integer between 0 and 999." and the dialog stays open), and only they
// are handed back (m_bSizeEntered, m_bLevelEntered), so opening and closing the dialog never
// changes the tank. Ticking "Show In Metric" converts the numbers last put into the edits to the
// other unit system (numbers typed since are dropped). "Fill Tank" closes the dialog as OK with
// m_bFill set.
//
// The panel sets the tank's numbers, then puts its settings and its own background colour in
// (SetSettings); on OK it takes back Settings(), Color() and the numbers entered, as OK took and
// checked them from the controls.

#include <QDialog>

#include "gauges/TankMinderSettings.h"
#include "platform/ColorRef.h"

class DialogChecks;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VAlignmentRadios;
class VColorChooser;
class VLayoutRadios;

class VTankMinderDlg : public QDialog {
  Q_OBJECT

public:
  explicit VTankMinderDlg(QWidget* pParent = nullptr);

  int m_nTankSize = 0;  // in the unit system shown
  int m_nLevel = 0;
  bool m_bSizeEntered = false;  // the user typed the size (since the numbers were last put in)
  bool m_bLevelEntered = false;
  bool m_bFill = false;  // Fill Tank

  // The settings, the colour and the tank's numbers into the controls.
  void SetSettings(const TankMinderSettings& settings, ColorRef crColor);
  TankMinderSettings Settings() const { return m_settings; }
  ColorRef Color() const { return m_crColor; }

  // OK: closes only when the controls pass.
  void accept() override;
  void OnShowInMetric();
  void OnFillTank();

  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VLayoutRadios* LayoutRadios() const { return m_pLayout; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QLineEdit* SizeEdit() const { return m_pSize; }
  QLineEdit* LevelEdit() const { return m_pLevel; }
  QLabel* SizeUnit() const { return m_pSizeUnit; }
  QLabel* LevelUnit() const { return m_pLevelUnit; }
  QCheckBox* MpgCheck() const { return m_pShowMpg; }
  QCheckBox* RollingCheck() const { return m_pUseRolling; }
  QCheckBox* MetricCheck() const { return m_pShowInMetric; }
  QPushButton* FillTankButton() const { return m_pFillTank; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  // The values into the controls, or with bSaveAndValidate from the controls, checking the
  // numbers typed; false (after telling the user) when one is refused.
  bool UpdateData(bool bSaveAndValidate);
  // The check boxes with the settings they show.
  DialogChecks Checks();
  void SetLabels();
  // Reads a typed number; false after the message when it is no whole number from 0 to 999.
  bool ReadNumber(QLineEdit* pEdit, int& value);

  TankMinderSettings m_settings;
  ColorRef m_crColor{0xFFFFFF};
  VAlignmentRadios* m_pAlignment;
  VLayoutRadios* m_pLayout;
  QCheckBox* m_pShowCaptions;
  QCheckBox* m_pShowUnits;
  QCheckBox* m_pShowRange;
  QCheckBox* m_pShowFuel;
  QCheckBox* m_pShowMpg;
  QLineEdit* m_pSize;
  QLineEdit* m_pLevel;
  QLabel* m_pSizeUnit;
  QLabel* m_pLevelUnit;
  QCheckBox* m_pUseRolling;
  QCheckBox* m_pShowInMetric;
  VColorChooser* m_pColor;
  QPushButton* m_pFillTank;
  QDialogButtonBox* m_pButtons;
};
