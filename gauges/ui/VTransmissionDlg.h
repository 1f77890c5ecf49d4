#pragma once
// "Transmission Indicator Properties": which of the two characters to show ("Show Gear Selected",
// "Show Gear Attained"), their alignment, and the background colour with "Use Unique Color". The
// panel puts its settings and its own background colour in (SetSettings); on OK it takes back
// Settings() and Color().

#include <QDialog>

#include "gauges/TransmissionSettings.h"
#include "platform/ColorRef.h"

class QCheckBox;
class QDialogButtonBox;
class VAlignmentRadios;
class VColorChooser;

class VTransmissionDlg : public QDialog {
  Q_OBJECT

public:
  explicit VTransmissionDlg(QWidget* pParent = nullptr);

  void SetSettings(const TransmissionSettings& settings, ColorRef crColor);
  // The settings as the controls have them (the alignment as it was while no radio is chosen).
  TransmissionSettings Settings() const;
  ColorRef Color() const;

  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  TransmissionSettings m_given;
  QCheckBox* m_pShowSelected;
  QCheckBox* m_pShowAttained;
  VAlignmentRadios* m_pAlignment;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
