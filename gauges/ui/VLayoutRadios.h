#pragma once
// The layout radios of the trip odometer's and the tank minder's properties: "Horizontal" (the
// items side by side) and "Vertical" (one row each) in one group, exchanged as an index 0 or 1,
// or -1 while none is chosen.

#include <QWidget>

class QButtonGroup;
class QRadioButton;

class VLayoutRadios : public QWidget {
  Q_OBJECT

public:
  explicit VLayoutRadios(QWidget* pParent = nullptr);

  // Values other than 0 and 1 uncheck both.
  void SetIndex(int nIndex);
  int Index() const;

  // A panel's Layout-Horizontal: "Horizontal" chosen when set, else "Vertical".
  void SetHorizontal(bool bHorizontal) { SetIndex(bHorizontal ? 0 : 1); }
  // Whether "Horizontal" is chosen.
  bool IsHorizontal() const { return Index() == 0; }

  QRadioButton* Button(int nIndex) const;

private:
  QButtonGroup* m_pGroup;
};
