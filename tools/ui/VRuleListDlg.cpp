#include "tools/ui/VRuleListDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "tools/ui/VRuleListBox.h"

namespace {

// The list becomes the dialog's child before the buttons do, so it comes first in the focus chain.
VRuleListBox* Adopted(VRuleListBox* pList, QWidget* pParent) {
  pList->setParent(pParent);
  return pList;
}

}  // namespace

VRuleListDlg::VRuleListDlg(QWidget* pParent, const QString& title, VRuleListBox* pList)
    : QDialog(pParent),
      m_pRules(Adopted(pList, this)),
      m_pAdd(new QPushButton(QStringLiteral("Add"), this)),
      m_pEdit(new QPushButton(QStringLiteral("Edit"), this)),
      m_pDelete(new QPushButton(QStringLiteral("Delete"), this)),
      m_pOk(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(title);
  m_pRules->setMinimumSize(420, 240);
  auto* pButtons = new QHBoxLayout;
  for (QPushButton* pButton : {m_pAdd, m_pEdit, m_pDelete}) pButtons->addWidget(pButton);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pOk);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pRules, 1);
  pLayout->addLayout(pButtons);
  m_pOk->setDefault(true);

  // Virtual: the buttons can only be clicked once the dialog of its kind is complete.
  connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(m_pEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_pRules, &QListWidget::itemSelectionChanged, this, &VRuleListDlg::UpdateButtons);
}

void VRuleListDlg::UpdateButtons() {
  const bool bSelected = m_pRules->SelectedRow() >= 0;
  m_pEdit->setEnabled(bSelected);
  m_pDelete->setEnabled(bSelected);
}
