/*
 * Three exclusive radios in one row, "Left", "Center" and "Right", carry group ids 0 to 2, so
 * checkedId gives the index back and -1 means none is checked. The alignment methods only pass
 * that index through PanelProperties' mapping, one way or the other.
 */
#include "gauges/ui/VAlignmentRadios.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

#include "gauges/PanelProperties.h"

VAlignmentRadios::VAlignmentRadios(QWidget* pParent) : QWidget(pParent), m_pGroup(new QButtonGroup(this)) {
  auto* pLayout = new QHBoxLayout(this);
  pLayout->setContentsMargins(0, 0, 0, 0);
  const char* texts[3] = {"Left", "Center", "Right"};
  for (int i = 0; i < 3; ++i) {
    auto* pButton = new QRadioButton(QString::fromLatin1(texts[i]), this);
    // The id is the loop index, so the order of texts fixes which index each radio answers to in
    // SetIndex, Index and Button.
    m_pGroup->addButton(pButton, i);
    pLayout->addWidget(pButton);
  }
}

void VAlignmentRadios::SetIndex(int nIndex) {
  if (nIndex >= 0 && nIndex <= 2) {
    m_pGroup->button(nIndex)->setChecked(true);
    return;
  }
  // An exclusive group cannot uncheck its checked button.
  m_pGroup->setExclusive(false);
  for (QAbstractButton* pButton : m_pGroup->buttons()) pButton->setChecked(false);
  // Exclusive again, so a later click still checks only one radio.
  m_pGroup->setExclusive(true);
}

int VAlignmentRadios::Index() const { return m_pGroup->checkedId(); }

void VAlignmentRadios::SetAlignment(int nAlignment) { SetIndex(PanelProperties::AlignmentToIndex(nAlignment)); }

int VAlignmentRadios::Alignment(int nBefore) const { return PanelProperties::AlignmentFromIndex(Index(), nBefore); }

QRadioButton* VAlignmentRadios::Button(int nIndex) const {
  return qobject_cast<QRadioButton*>(m_pGroup->button(nIndex));
}
