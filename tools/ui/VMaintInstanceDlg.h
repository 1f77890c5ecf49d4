#pragma once
// "Maintenance Instance": the date and the odometer miles of a completed service. The caller fills
// the two values; OK takes them back, the miles checked against their range. The date runs from
// 1900 to 9999.

#include <QDialog>
#include <cstdint>

class QDateTimeEdit;
class QLineEdit;

class VMaintInstanceDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr double kMaxMileage = 9999999.9;

  explicit VMaintInstanceDlg(QWidget* pParent = nullptr);

  int64_t m_tDone = 0;  // seconds since 1970; the picker keeps its time of day
  double m_dDoneMileage = 0.0;

  bool UpdateData(bool take);
  void accept() override;

private:
  QDateTimeEdit* m_pDate;
  QLineEdit* m_pMileageEdit;
};
