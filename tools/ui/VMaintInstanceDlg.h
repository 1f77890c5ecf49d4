#pragma once
// "Maintenance Instance": the date and the odometer miles of a completed service. The caller fills
// the two values; OK takes them back, the miles checked against their range. The date runs from
// 1900 to 9999.
//
// A service performed while the odometer has never been read has no miles yet: the dialog then
// asks for them (empty, with a note saying why and that Cancel leaves the service to be performed
// once the truck has sent its first reading), and the service's date, now, stays as it is.

#include <QDialog>
#include <cstdint>

class QDateTimeEdit;
class QLabel;
class QLineEdit;

class VMaintInstanceDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr double kMaxMileage = 9999999.9;

  explicit VMaintInstanceDlg(QWidget* pParent = nullptr);

  int64_t m_tDone = 0;  // seconds since 1970; the picker keeps its time of day
  double m_dDoneMileage = 0.0;
  // The odometer has never been read: m_dDoneMileage is no reading, and the miles are asked for.
  bool m_bOdometerUnread = false;

  static constexpr const char* kOdometerUnreadNote =
      "The odometer has not been read yet, so the miles of this service are not known. Enter them from the "
      "truck's odometer, or Cancel and perform the service once the truck has sent its first reading.";
  static constexpr const char* kMileageMissing = "Enter the miles of this service: the odometer has not been read yet.";

  bool UpdateData(bool take);
  void accept() override;

private:
  QDateTimeEdit* m_pDate;
  QLineEdit* m_pMileageEdit;
  QLabel* m_pOdometerUnreadNote;
};
