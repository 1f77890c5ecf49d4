#pragma once
// "Odometer Properties": the text alignment, the layout, which items to show, captions, units,
// metric units, the lock and the background colour with "Use Unique Color", and the trip's
// actions:
// - "Reset Trip" and "Start From Day One" close the dialog as OK with the reset asked for
//   (m_reset); the panel saves the new start and, for Reset Trip, then writes the finished trip's
//   history line from m_trip in the unit system ticked here;
// - "Change Data File" attaches another trip file of the odometer's kind (a file of another kind
//   is refused and the old one kept);
// - "View History" shows the history file (UserInterface::ShowTextFile), also while locked.
// While "Locked" is ticked the first three refuse with "Odometer is Locked". The panel sets the
// trip it shows, then puts its settings and its own background colour in (SetSettings); on OK it
// takes back Settings() (with the trip file chosen), Color() and the reset asked for.

#include <QDialog>

#include "gauges/OdometerSettings.h"
#include "gauges/OdometerTrip.h"
#include "platform/ColorRef.h"

class DialogChecks;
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

  bool m_bFileChanged = false;  // Change Data File chose another one
  OdometerValues m_trip;        // the trip as the panel showed it when the dialog opened

  enum class Reset { None, Trip, DayOne };
  Reset m_reset = Reset::None;

  void SetSettings(const OdometerSettings& settings, ColorRef crColor);
  // The settings as the controls have them (the alignment as it was while no radio is chosen),
  // with the trip file Change Data File chose.
  OdometerSettings Settings() const;
  ColorRef Color() const;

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
  // The check boxes with the settings they show, of s.
  DialogChecks Checks(OdometerSettings& s) const;
  // True, after telling the user, while Locked is ticked.
  bool RefusedAsLocked();
  void LabelMpgCheck();

  OdometerSettings m_settings;  // as given, with the trip file chosen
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
