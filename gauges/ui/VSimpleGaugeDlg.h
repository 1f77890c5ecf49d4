#pragma once
// "Simple Gauge Properties": the parameter (one choice from the sorted list), the text
// alignment, the rows to show, English or metric units, and the background colour with "Use
// Unique Color". The gauge puts its settings and its own background colour in (SetSettings) and,
// on OK, takes back Settings() and Color(). An OK of the colour chooser marks the screen
// modified, even when the dialog is cancelled afterwards.
//
// The scan gauge's dialog (VScanDialog) builds on this one: the same list (of several choices),
// radios, check boxes and colour chooser, with what it adds below the check boxes.

#include <QDialog>

#include "app/ui/kit/VParameterListBox.h"
#include "gauges/SimpleGaugeSettings.h"
#include "platform/ColorRef.h"

class DialogChecks;
class QCheckBox;
class QDialogButtonBox;
class QLayout;
class QVBoxLayout;
class VAlignmentRadios;
class VColorChooser;

class VSimpleGaugeDlg : public QDialog {
  Q_OBJECT

public:
  explicit VSimpleGaugeDlg(QWidget* pParent = nullptr);

  // The settings and the colour into the controls (the list of one choice selects the PID's
  // parameter).
  void SetSettings(const SimpleGaugeSettings& settings, ColorRef crColor);
  // The settings as the controls have them: the PID of the list of one choice, the alignment
  // (as it was while no radio is chosen), the seven checks and "Use Unique Color".
  SimpleGaugeSettings Settings() const;
  ColorRef Color() const;

  VParameterListBox* ParameterList() const { return m_pList; }
  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

protected:
  // The controls with a list of listMode, and an empty place below the check boxes.
  VSimpleGaugeDlg(QWidget* pParent, VParameterListBox::Mode listMode);
  // What a dialog built on this one adds below the check boxes: pLayout, whose pFocus takes the
  // focus after the last check box.
  void AddBelowChecks(QLayout* pLayout, QWidget* pFocus);

private:
  // The seven check boxes with the settings they show, of s.
  DialogChecks Checks(SimpleGaugeSettings& s) const;

  VParameterListBox::Mode m_listMode;
  SimpleGaugeSettings m_given;  // what the controls do not show stays as it was
  VParameterListBox* m_pList;
  VAlignmentRadios* m_pAlignment;
  QCheckBox* m_pShowSpot;
  QCheckBox* m_pShowName;
  QCheckBox* m_pShowValue;
  QCheckBox* m_pShowUnit;
  QCheckBox* m_pShowGraph;
  QCheckBox* m_pUseAbbreviation;
  QCheckBox* m_pShowInMetric;
  QVBoxLayout* m_pBelowChecks;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
