/*
 * Two exclusive radios in one row, "Horizontal" and "Vertical", carry group ids 0 and 1; checkedId
 * gives the index back, -1 while neither is checked.
 */
#include "gauges/ui/VLayoutRadios.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

VLayoutRadios::VLayoutRadios(QWidget* pParent) : QWidget(pParent), m_pGroup(new QButtonGroup(this)) {
  auto* pLayout = new QHBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  const char* texts[2] = {"Horizontal", "Vertical"};
  for (int i = 0; i < 2; ++i) {
    auto* pButton = new QRadioButton(QString::fromLatin1(texts[i]), this);
    // The loop index is the id that Button looks up; any other id finds no button there and gives
    // null.
    m_pGroup->addButton(pButton, i);
    pLayout->addWidget(pButton);
  }
}

void VLayoutRadios::SetIndex(int nIndex) {
  if (nIndex == 0 || nIndex == 1) {
    m_pGroup->button(nIndex)->setChecked(true);
    return;
  }
  // An exclusive group cannot uncheck its checked button.
  m_pGroup->setExclusive(false);
  for (QAbstractButton* pButton : m_pGroup->buttons()) pButton->setChecked(false);
  m_pGroup->setExclusive(true);
}

int VLayoutRadios::Index() const { return m_pGroup->checkedId(); }

QRadioButton* VLayoutRadios::Button(int nIndex) const { return qobject_cast<QRadioButton*>(m_pGroup->button(nIndex)); }
