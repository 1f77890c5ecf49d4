#pragma once
// Advanced, Engine Corrections: the "Engine Corrections" dialog. For each lifetime total
// (odometer, hourmeter, fuelmeter) it shows the meter, a multiplier and an offset, and the result:
// what the gauges will show with them, (meter + offset) x multiplier, kept up to date as the user
// types. It also sets the length of the rolling fuel-economy window, the parameter that feeds the
// odometer (244 or 245) and the two periodic requests for the box.
//
// A meter the truck has never given shows "--", and so does its result: there is no total for a
// correction to act on yet. The corrections themselves are the numbers typed, never worked out
// from a meter, so OK takes them the same whether a meter was read or not.
//
// OK takes the values only when every number is usable: a multiplier that is not a number or is
// 0, an offset that is not a number, a window length outside 2 to 6000 or an odometer parameter
// other than 244 and 245 is named in a message, gets the focus, and the dialog stays open.

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "vehicle/catalog/EngineCorrections.h"

class QCheckBox;
class QLineEdit;

class VCorrectionsDlg : public QDialog {
  Q_OBJECT

public:
  static constexpr uint32_t kMinRollingBufferSize = 2;
  static constexpr uint32_t kMaxRollingBufferSize = 6000;

  explicit VCorrectionsDlg(QWidget* pParent = nullptr);

  // The dialog's data; the command fills it before OnInitDialog and reads it after OK.
  double m_dOdometer = 0.0;   // g_dTotalMiles
  double m_dHourmeter = 0.0;  // g_dTotalHours
  double m_dFuelmeter = 0.0;  // g_dTotalFuel
  // Whether each meter holds a reading (g_bTotalMilesRead and the others).
  bool m_bOdometerRead = true;
  bool m_bHourmeterRead = true;
  bool m_bFuelmeterRead = true;
  EngineCorrections m_corrections;
  uint32_t m_nRollingBufferSize = 0;
  uint8_t m_byOdometerPid = 0;
  bool m_bRqstFuelmeter = false;
  bool m_bRqstOdometer = false;

  // Puts the data into the controls and shows the three results.
  void OnInitDialog();
  void accept() override;

private:
  enum Row { kOdometer, kHourmeter, kFuelmeter, kRowCount };

  struct RowControls {
    QLineEdit* pMeter = nullptr;
    QLineEdit* pMultiplier = nullptr;
    QLineEdit* pOffset = nullptr;
    QLineEdit* pResult = nullptr;
    // The texts the multiplier and offset were shown with: one the user left alone keeps the
    // exact value, beyond the six digits shown.
    std::string strShownMultiplier;
    std::string strShownOffset;
  };

  // The row's result from what its edits hold now; empty while one of them holds no number, "--"
  // while its meter holds no reading.
  void UpdateResult(Row row);
  // The correction a row's edits hold; false, with a message naming the field, when one is not
  // usable.
  bool TakeRow(Row row, EngineCorrections::Row& taken, bool bTell);
  double Meter(Row row) const;
  bool MeterRead(Row row) const;
  EngineCorrections::Row& CorrectionOf(Row row);

  std::array<RowControls, kRowCount> m_rows;
  QLineEdit* m_pRollingBufferSize;
  QLineEdit* m_pOdometerPid;
  QCheckBox* m_pRqstFuelmeter;
  QCheckBox* m_pRqstOdometer;
};
