#pragma once
// "Edit Custom Color": the eight colours of one custom palette on colour buttons (Main
// Background, Gauge Background, Captions, Gauge Text, Green, Yellow, Red, Blue); each button opens
// the colour chooser at its colour. The palette selector hands the palette in, and on OK takes
// Colors() back.

#include <QDialog>
#include <array>

#include "app/ScreenFile.h"

class QDialogButtonBox;
class VColorButton;

class VEditCustomColor : public QDialog {
  Q_OBJECT

public:
  explicit VEditCustomColor(const ScreenFile::CustomPalette& colors, QWidget* pParent = nullptr);

  // Puts the palette's colours on the buttons, in the order of the buttons.
  void OnInitDialog();
  // The buttons' colours, in the palette's order.
  ScreenFile::CustomPalette Colors() const;

  VColorButton* Button(size_t nRole) const { return m_buttons.at(nRole); }
  QDialogButtonBox* Buttons() const { return m_pButtons; }

private:
  ScreenFile::CustomPalette m_colors;
  std::array<VColorButton*, 8> m_buttons{};
  QDialogButtonBox* m_pButtons;
};
