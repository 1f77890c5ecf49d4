#pragma once
// The layout the properties dialogs of the simple gauge, the scan gauge and the multibar share:
// the parameter list on the left; on its right the "Text Alignment" group over the check boxes,
// then what the dialog adds below them, then a stretch; below both the colour chooser and OK /
// Cancel, which accept and reject the dialog. The "Text Alignment" group alone serves the
// transmission indicator's dialog too; Group makes the titled groups of the trip panels' dialogs.

#include <initializer_list>

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QLayout;
class QWidget;
class VAlignmentRadios;

class ParameterDialogLayout {
public:
  // A group titled title, a child of pParent, holding pContent.
  static QWidget* Group(QWidget* pParent, const char* title, QWidget* pContent);
  // The "Text Alignment" group, a child of pParent, holding the radios.
  static QWidget* AlignmentGroup(QWidget* pParent, VAlignmentRadios* pAlignment);
  // pBelowChecks: null when the dialog adds nothing there.
  static void Build(QDialog& dialog, QWidget* pList, VAlignmentRadios* pAlignment,
                    std::initializer_list<QCheckBox*> checks, QLayout* pBelowChecks, QWidget* pColor,
                    QDialogButtonBox* pButtons);
};
