#pragma once
// The colour controls of the panels' properties dialogs: a "Change Color" button that opens the
// program's colour chooser at the dialog's colour, a swatch that shows that colour, and the
// "Use Unique Color" check. The panel hands m_crExplicit in as the colour and its
// Use-Static-Color as the check, and takes both back on OK of its dialog.

#include <QWidget>

#include "platform/ColorRef.h"

class QCheckBox;
class QPushButton;

class VColorChooser : public QWidget {
  Q_OBJECT

public:
  explicit VColorChooser(QWidget* pParent = nullptr);

  void SetColor(ColorRef cr);
  ColorRef Color() const { return m_crColor; }
  void SetUseUniqueColor(bool bUse);
  bool UseUniqueColor() const;

  QPushButton* ChangeButton() const { return m_pChange; }
  QCheckBox* UniqueCheck() const { return m_pUnique; }
  // Where the swatch is drawn, in this widget's coordinates.
  QRect SwatchRect() const;

  // The colour chooser, started at the colour; a colour chosen becomes the colour.
  void OnChangeColor();

signals:
  // The colour chooser was closed with OK (also when the colour chosen is the one there was).
  void ColorChosen();

protected:
  void paintEvent(QPaintEvent* pEvent) override;

private:
  ColorRef m_crColor{0xFFFFFF};
  QPushButton* m_pChange;
  QWidget* m_pSwatchPlace;  // holds the swatch's place in the layout
  QCheckBox* m_pUnique;
};
