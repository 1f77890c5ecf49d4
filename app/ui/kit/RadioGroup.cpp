/*
 * Builds group boxes of radio buttons numbered by position, and checks one of them by id or clears
 * them all.
 */
#include "app/ui/kit/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

QGroupBox* RadioGroupBox(const QString& title, const QStringList& texts, QButtonGroup* pGroup, QWidget* pParent) {
  auto* pBox = new QGroupBox(title, pParent);
  auto* pLayout = new QVBoxLayout(pBox);
  // Ids are the texts' indices, so CheckRadio and the group's checkedId use the same numbers.
  for (int i = 0; i < texts.size(); ++i) {
    auto* pRadio = new QRadioButton(texts[i], pBox);
    pGroup->addButton(pRadio, i);
    pLayout->addWidget(pRadio);
  }
  return pBox;
}

void CheckRadio(QButtonGroup* pGroup, int nId) {
  if (QAbstractButton* pButton = pGroup->button(nId)) {
    pButton->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked; turning exclusivity off for a moment lets every
  // button be unchecked.
  pGroup->setExclusive(false);
  for (QAbstractButton* pButton : pGroup->buttons()) pButton->setChecked(false);
  pGroup->setExclusive(true);
}
