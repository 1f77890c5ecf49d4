#pragma once
// A colour button: a push button whose face is a swatch of its colour. A click opens the
// program's colour chooser (the standard colour dialog, through the user interface) at that
// colour; a colour chosen becomes the button's at once. The clock, diagnostics-panel and
// custom-palette dialogs use it.

#include <QPushButton>

#include "platform/ColorRef.h"

class VColorButton : public QPushButton {
  Q_OBJECT

public:
  explicit VColorButton(QWidget* pParent = nullptr);

  void SetColor(ColorRef cr);
  ColorRef GetColor() const { return m_crColor; }
  // Where the swatch is drawn (the face inside the button's frame), in the button's coordinates.
  QRect SwatchRect() const;

  // Opens the colour chooser at the colour; a colour chosen becomes the colour.
  void ChooseColor();

signals:
  // The chooser closed with OK (also when the colour chosen is the one there was).
  void ColorChanged(ColorRef cr);

protected:
  void paintEvent(QPaintEvent* pEvent) override;

private:
  ColorRef m_crColor{0x000000};
};
