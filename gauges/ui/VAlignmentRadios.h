#pragma once
// The alignment radios of the panels' properties dialogs: "Left", "Center" and "Right" in one
// group, exchanged as an index 0, 1, 2, or -1 while none is chosen (as a new dialog starts), or
// as a panel's alignment (PanelProperties::AlignmentToIndex/AlignmentFromIndex map the two).

#include <QWidget>

class QButtonGroup;
class QRadioButton;

class VAlignmentRadios : public QWidget {
  Q_OBJECT

public:
  explicit VAlignmentRadios(QWidget* pParent = nullptr);

  // -1 unchecks all three; other values outside 0 to 2 do the same.
  void SetIndex(int nIndex);
  int Index() const;

  // A panel's alignment (Format, Font-Format): the radio it maps to is chosen.
  void SetAlignment(int nAlignment);
  // The alignment chosen; nBefore, the alignment the panel has, while no radio is.
  int Alignment(int nBefore) const;

  QRadioButton* Button(int nIndex) const;

private:
  QButtonGroup* m_pGroup;
};
