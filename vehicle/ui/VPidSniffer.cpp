/*
 * Lists the parameter numbers that PidSnifferList::Numbers reports for g_pJ1939Parser, one text
 * line each, and keeps the number itself in each item's Qt::UserRole. Fill rebuilds the whole
 * list, from the constructor and from Sniff Again. Adding a definition goes through
 * PidSnifferList::AddDefinition; on success the list is refilled and the added number's line is
 * selected again.
 */
#include "vehicle/ui/VPidSniffer.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <string>

#include "platform/UserInterface.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/PidSnifferList.h"

VPidSniffer::VPidSniffer(QWidget* pParent) : QDialog(pParent) {
  setWindowTitle(QStringLiteral("PID Sniffer"));

  m_pList = new QListWidget(this);
  m_pList->setObjectName(QStringLiteral("numbers"));
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont font(QStringLiteral("Courier New"), 9);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  m_pList->setFont(font);
  // A whole line shows, beside the scroll bar.
  const int lineWidth = m_pList->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('0')));
  m_pList->setMinimumSize(lineWidth + m_pList->verticalScrollBar()->sizeHint().width() + 2 * m_pList->frameWidth() + 8,
                          m_pList->fontMetrics().height() * 16);

  auto* sniff = new QPushButton(QStringLiteral("Sniff Again"), this);
  sniff->setObjectName(QStringLiteral("sniffAgain"));
  sniff->setAutoDefault(false);
  auto* add = new QPushButton(QStringLiteral("Add Parameter Definition"), this);
  add->setObjectName(QStringLiteral("addDefinition"));
  add->setAutoDefault(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));

  auto* row = new QHBoxLayout;
  row->addWidget(sniff);
  row->addWidget(add);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pList, 1);
  layout->addLayout(row);
  layout->addWidget(buttons);

  connect(sniff, &QPushButton::clicked, this, &VPidSniffer::OnSniffAgain);
  connect(add, &QPushButton::clicked, this, &VPidSniffer::OnAddDefinition);
  // A double click adds the number of the line it has just selected.
  connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnAddDefinition(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &VPidSniffer::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &VPidSniffer::reject);

  Fill();
}

void VPidSniffer::OnSniffAgain() { Fill(); }

void VPidSniffer::OnAddDefinition() {
  const std::optional<uint16_t> number = SelectedNumber();
  if (!number) {
    ShowMessageBox(PidSnifferList::kNothingSelected, PidSnifferList::kAddCaption);
    return;
  }
  const PidSnifferList::AddResult result = PidSnifferList::AddDefinition(*number);
  // Any result other than Added is reported with the text RefusalText gives for it, and the list
  // is left as it is.
  if (result != PidSnifferList::AddResult::Added) {
    ShowMessageBox(std::string(PidSnifferList::RefusalText(result)), PidSnifferList::kAddCaption);
    return;
  }
  // Refilling drops the selection, so the added number's line is found again by its stored number.
  Fill();
  for (int row = 0; row < m_pList->count(); ++row)
    if (m_pList->item(row)->data(Qt::UserRole).toUInt() == *number) m_pList->setCurrentRow(row);
}

std::optional<uint16_t> VPidSniffer::SelectedNumber() const {
  const QList<QListWidgetItem*> selected = m_pList->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  // The stored value came from a uint16_t, so the cast back loses nothing.
  return static_cast<uint16_t>(selected.front()->data(Qt::UserRole).toUInt());
}

void VPidSniffer::Fill() {
  // clear deletes the old items; each new item is owned by the list from construction.
  m_pList->clear();
  for (const uint16_t number : PidSnifferList::Numbers(g_pJ1939Parser)) {
    auto* item = new QListWidgetItem(QString::fromStdString(PidSnifferList::Line(number, g_pJ1939Parser)), m_pList);
    item->setData(Qt::UserRole, static_cast<unsigned>(number));
  }
}
