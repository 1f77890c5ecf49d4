/*
 * Lists this machine's serial ports from SerialPortList, one row each, and keeps each row's path
 * and USB flag in item data roles. ListPorts fills the list and selects a USB row. accept copies
 * the selected row's path and flag into the public m_strPort and m_byUsb; with nothing selected,
 * it leaves the values the caller put there.
 */
#include "vehicle/ui/VPortScanDlg.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/kit/LocalPath.h"
#include "vehicle/ui/SerialPortList.h"

namespace {

// What a row holds besides its text.
constexpr int kPathRole = Qt::UserRole;
constexpr int kUsbRole = Qt::UserRole + 1;

}  // namespace

VPortScanDlg::VPortScanDlg(QWidget* pParent) : QDialog(pParent) {
  setWindowTitle(QStringLiteral("Port Scanner"));
  m_pList = new QListWidget(this);
  m_pList->setObjectName(QStringLiteral("ports"));
  // With sorting on, rows are ordered by their text. The "last" USB row selected below is
  // therefore last in that order, not in scan order.
  m_pList->setSortingEnabled(true);
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont font(QStringLiteral("Courier New"), 9);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  m_pList->setFont(font);
  m_pList->setMinimumWidth(560);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* scanAgain = buttons->addButton(QStringLiteral("Scan Again"), QDialogButtonBox::ActionRole);
  scanAgain->setObjectName(QStringLiteral("scanAgain"));
  scanAgain->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pList, 1);
  layout->addWidget(buttons);

  connect(scanAgain, &QPushButton::clicked, this, &VPortScanDlg::OnScanAgain);
  // The double click has already selected the row that accept then reads.
  connect(m_pList, &QListWidget::itemDoubleClicked, this, &VPortScanDlg::accept);
  connect(buttons, &QDialogButtonBox::accepted, this, &VPortScanDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &VPortScanDlg::reject);
}

void VPortScanDlg::OnInitDialog() { ListPorts(); }

void VPortScanDlg::OnScanAgain() {
  // ListPorts only appends, so the old rows are removed first.
  m_pList->clear();
  ListPorts();
}

void VPortScanDlg::ListPorts() {
  const std::vector<SerialPortEntry> entries = SerialPortList::List();
  size_t pathWidth = 0;
  // Width of the longest path, passed to RowText for every row.
  for (const SerialPortEntry& entry : entries) pathWidth = std::max(pathWidth, entry.path.size());
  for (const SerialPortEntry& entry : entries) {
    // Names from the device and its adapter: shown as plain text, never read as markup.
    auto* item = new QListWidgetItem(QString::fromStdString(SerialPortList::RowText(entry, pathWidth)));
    item->setData(kPathRole, FromLocal(entry.path));
    item->setData(kUsbRole, entry.bUsbBox);
    m_pList->addItem(item);
  }
  // Every USB box in turn, so the last stays selected.
  for (int row = 0; row < m_pList->count(); ++row)
    if (m_pList->item(row)->data(kUsbRole).toBool()) m_pList->setCurrentRow(row);
}

void VPortScanDlg::accept() {
  const QList<QListWidgetItem*> selected = m_pList->selectedItems();
  if (!selected.isEmpty()) {
    // Stored as exactly 1 or 0.
    m_byUsb = selected.front()->data(kUsbRole).toBool() ? 1 : 0;
    m_strPort = ToLocal(selected.front()->data(kPathRole).toString());
  }
  QDialog::accept();
}
