#pragma once
// "Maintenance Item Properties": a scheduled item's name, its mode ("Time and Mileage" with
// months and miles, or "Time Only" with months and a short description) and its last service
// (date and odometer miles). The caller fills the values, the dialog shows them; OK takes them
// back, each checked against its range (the dialog stays open with a message otherwise), the name
// and description without line breaks. The date runs from 1900 to 9999. The mode does not enable
// or disable any field.
//
// A new item while the odometer has never been read has no miles to offer for its last service:
// the miles start empty, a note says why, and OK wants them typed (from the truck's own
// odometer), whatever the mode, since the file keeps them for every item.

#include <QDialog>
#include <cstdint>
#include <string>

class QButtonGroup;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

class VMaintItemDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr int kNameLength = 28;
  static constexpr int kDescriptionLength = 15;
  static constexpr unsigned kMaxMonths = 999;
  static constexpr double kMaxMileageInterval = 999999.9;
  static constexpr double kMaxLastMileage = 9999999.9;

  explicit VMaintItemDlg(QWidget* pParent = nullptr);

  double m_dMileageInterval = 0.0;
  unsigned m_nMonths = 0;
  int64_t m_tLast = 0;  // seconds since 1970; the picker keeps its time of day
  double m_dLastMileage = 0.0;
  std::string m_strDescription;
  unsigned m_nTimeOnlyMonths = 0;
  int m_nMode = -1;  // 0 "Time and Mileage", 1 "Time Only"
  std::string m_strName;
  // The odometer has never been read: m_dLastMileage is no reading, and the miles are asked for.
  bool m_bOdometerUnread = false;

  static constexpr const char* kOdometerUnreadNote =
      "The odometer has not been read yet: enter the miles at the last service from the truck's odometer.";
  static constexpr const char* kLastMileageMissing =
      "Enter the miles at the last service: the odometer has not been read yet.";

  // The values into the controls, or (take) from them, false when one is out of its range.
  bool UpdateData(bool take);
  void accept() override;

private:
  QLineEdit* m_pNameEdit;
  QRadioButton* m_pMileageRadio;
  QRadioButton* m_pTimeOnlyRadio;
  QButtonGroup* m_pModes;  // ids: 0 Time and Mileage, 1 Time Only
  QLineEdit* m_pMonthsEdit;
  QLineEdit* m_pMilesEdit;
  QLineEdit* m_pTimeOnlyMonthsEdit;
  QLineEdit* m_pDescriptionEdit;
  QDateTimeEdit* m_pLastDate;
  QLineEdit* m_pLastMileageEdit;
  QLabel* m_pOdometerUnreadNote;
};
