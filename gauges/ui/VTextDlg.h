#pragma once
// "Text Panel Settings": the caption, its alignment, and the background colour with "Use Unique
// Color". The panel puts its settings and its own background colour in (SetSettings); on OK it
// takes back Settings() and Color().

#include <QDialog>

#include "gauges/TextPanelSettings.h"
#include "platform/ColorRef.h"

class QDialogButtonBox;
class QLineEdit;
class VAlignmentRadios;
class VColorChooser;

class VTextDlg : public QDialog {
  Q_OBJECT

public:
  explicit VTextDlg(QWidget* pParent = nullptr);

  void SetSettings(const TextPanelSettings& settings, ColorRef crColor);
  // The settings as the controls have them (the alignment as it was while no radio is chosen).
  TextPanelSettings Settings() const;
  ColorRef Color() const;

  QLineEdit* TextEdit() const { return m_pText; }
  VAlignmentRadios* AlignmentRadios() const { return m_pAlignment; }
  VColorChooser* ColorChooser() const { return m_pColor; }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  TextPanelSettings m_given;
  QLineEdit* m_pText;
  VAlignmentRadios* m_pAlignment;
  VColorChooser* m_pColor;
  QDialogButtonBox* m_pButtons;
};
