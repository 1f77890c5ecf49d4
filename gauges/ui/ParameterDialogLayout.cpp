/*
 * Builds the shared properties-dialog layout from widgets the caller has already made. The dialog
 * ends up owning everything: the group boxes and layouts are parented to it, either directly or
 * through the layout set on it.
 */
#include "gauges/ui/ParameterDialogLayout.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "gauges/ui/VAlignmentRadios.h"

QWidget* ParameterDialogLayout::Group(QWidget* pParent, const char* title, QWidget* pContent) {
  // Adding pContent to the box's layout reparents it into the box, so the caller need not give it
  // a parent.
  auto* pBox = new QGroupBox(QString::fromLatin1(title), pParent);
  auto* pLayout = new QVBoxLayout(pBox);
  pLayout->addWidget(pContent);
  return pBox;
}

QWidget* ParameterDialogLayout::AlignmentGroup(QWidget* pParent, VAlignmentRadios* pAlignment) {
  return Group(pParent, "Text Alignment", pAlignment);
}

void ParameterDialogLayout::Build(QDialog& dialog, QWidget* pList, VAlignmentRadios* pAlignment,
                                  std::initializer_list<QCheckBox*> checks, QLayout* pBelowChecks, QWidget* pColor,
                                  QDialogButtonBox* pButtons) {
  auto* pChecks = new QVBoxLayout;
  pChecks->addWidget(AlignmentGroup(&dialog, pAlignment));
  for (QCheckBox* pCheck : checks) pChecks->addWidget(pCheck);
  if (pBelowChecks) pChecks->addLayout(pBelowChecks);
  pChecks->addStretch(1);

  auto* pTop = new QHBoxLayout;
  pTop->addWidget(pList, 1);
  pTop->addLayout(pChecks);

  auto* pLayout = new QVBoxLayout(&dialog);
  pLayout->addLayout(pTop);
  pLayout->addWidget(pColor);
  pLayout->addWidget(pButtons);

  // OK and Cancel close the dialog through accept and reject, so its caller reads the result of
  // exec.
  QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
}
