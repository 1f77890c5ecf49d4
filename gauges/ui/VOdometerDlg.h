#pragma once
// "Odometer Properties": the text alignment, the layout, which items to show, captions, units,
// metric units, the lock and the background colour with "Use Unique Color", and the trip's
// actions:
// - "Reset Trip" and "Start From Day One" close the dialog as OK with the reset asked for
//   (m_reset); the panel saves the new start and, for Reset Trip, then writes the finished trip's
//   history line from m_trip in the unit system ticked here;
// - "Change Data File" attaches another trip file of the odometer's kind (a file of another kind
//   is refused and the old one kept);
// - "View History" opens the history file, also while locked.
// While "Locked" is ticked the first three refuse with "Odometer is Locked". The panel fills the
// members in and puts them into the controls with UpdateData(false); on OK it reads them back
// with UpdateData(true).

#include <QDialog>
#include <string>

#include "gauges/OdometerTrip.h"
#include "platform/ColorRef.h"

class QCheckBox;
class QDialogButtonBox;
class QPushButton;
class VAlignmentRadios;
class VColorChooser;
class VLayoutRadios;

class VOdometerDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr const char* kLockedText = "Odometer is Locked";
  static constexpr const char* kErrorCaption = "Odometer Error";

  explicit VOdometerDlg(QWidget* pParent = nullptr);

  int m_nAlignment = -1;  // radio index 0 to 2; -1 while none is chosen
  int m_nLayout = -1;     // 0 horizontal, 1 vertical
  bool m_bShowCaptions = false;
  bool m_bShowUnits = false;
  bool m_bShowMiles = false;
  bool m_bShowFuel = false;
  bool m_bShowHours = false;
  bool m_bShowMpg = false;
  bool m_bShowSpeed = false;
  bool m_bLocked = false;
  bool m_bShowInMetric = false;
  bool m_bUseStaticColor = false;
  ColorRef m_crColor{0xFFFFFF};
  std::string m_strFileName;    // the trip file
  bool m_bFileChanged = false;  // Change Data File chose another one
  OdometerStart m_start;
  OdometerValues m_trip;  // the trip as the panel showed it when the dialog opened

  enum class Reset { None, Trip, DayOne };
  Reset m_reset = Reset::None;

  // The members into the controls, or with bSaveAndValidate from the controls.
  void UpdateData(bool bSaveAndValidate);

  void OnResetTrip();
  void OnStartFromDayOne();
  void OnChangeDataFile();
  void OnViewHistory();
  void OnShowInMetric();

  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VLayoutRadios* LayoutRadios() const { return m_pLayout; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QCheckBox* MpgCheck() const { return m_pShowMpg; }
  QCheckBox* LockedCheck() const { return m_pLocked; }
  QCheckBox* MetricCheck() const { return m_pShowInMetric; }
  QPushButton* ResetTripButton() const { return m_pResetTrip; }
  QPushButton* ViewHistoryButton() const { return m_pViewHistory; }
  QPushButton* DayOneButton() const { return m_pDayOne; }
  QPushButton* ChangeDataFileButton() const { return m_pChangeDataFile; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  // True, after telling the user, while Locked is ticked.
  bool RefusedAsLocked();
  void LabelMpgCheck();

  VAlignmentRadios* m_pAlignment;
  VLayoutRadios* m_pLayout;
  QCheckBox* m_pShowCaptions;
  QCheckBox* m_pShowUnits;
  QCheckBox* m_pShowMiles;
  QCheckBox* m_pShowFuel;
  QCheckBox* m_pShowHours;
  QCheckBox* m_pShowMpg;
  QCheckBox* m_pShowSpeed;
  QCheckBox* m_pLocked;
  QCheckBox* m_pShowInMetric;
  VColorChooser* m_pColor;
  QPushButton* m_pResetTrip;
  QPushButton* m_pViewHistory;
  QPushButton* m_pDayOne;
  QPushButton* m_pChangeDataFile;
  QDialogButtonBox* m_pButtons;
};
