#pragma once
// "Histogram Properties": the parameters to plot (several from the sorted list, at most 99, kept
// in the names' order), the "Update Rate" in "Seconds" (digits only, 1 to 60), English or metric
// units, and the background colour with "Use Unique Color". OK with an update rate that is not a
// number from 1 to 60 shows the prompt "Enter a positive integer." or "Enter an integer between 1
// and 60." and keeps the dialog open. The panel puts its settings and its own background colour
// in (SetSettings); on OK it takes back Settings() and Color(), as OK took them from the controls.

#include <QDialog>
#include <cstdint>
#include <vector>

#include "gauges/HistogramSettings.h"
#include "platform/ColorRef.h"

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class VColorChooser;
class VParameterListBox;

class VHistogramDlg : public QDialog {
  Q_OBJECT

public:
  explicit VHistogramDlg(QWidget* pParent = nullptr);

  void SetSettings(const HistogramSettings& settings, ColorRef crColor);
  // The settings as OK took them (as given until then); no parameter chosen gives 84 alone.
  HistogramSettings Settings() const;
  ColorRef Color() const { return m_crColor; }

  VParameterListBox* ParameterList() const { return m_pList; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QLineEdit* UpdateRateEdit() const { return m_pRate; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

public slots:
  // OK: closes the dialog only when the update rate is accepted.
  void accept() override;

private:
  // The values into the controls, or with bSaveAndValidate from the controls: false, with the
  // prompt shown and the edit focused, when the update rate is refused (the values stay then).
  bool UpdateData(bool bSaveAndValidate);

  HistogramSettings m_given;
  std::vector<uint16_t> m_pids;
  ColorRef m_crColor{0xFFFFFF};
  unsigned m_nUpdateRate = 0;
  bool m_bShowInMetric = false;
  bool m_bUseStaticColor = false;

  VParameterListBox* m_pList;
  QLineEdit* m_pRate;
  QCheckBox* m_pShowInMetric;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
