/*
 * The tire status dialog has one list line per tire-table slot, buttons that send learn, clear,
 * abort and query requests to g_pTireTable, a link status text, and the layout grid with built-in
 * presets. OnInitDialog fills placeholder lines, starts the timer, queries the monitor, loads the
 * layout into the grid and starts a link watch from the packet count. Each tick rewrites every
 * line, enables either Learn or Abort by the learning state, and shows the watch's text. OK
 * commits any open cell edit and saves the grid, while Cancel only stops the timer. Every table
 * access is skipped when g_pTireTable is null.
 */
#include "tools/ui/VTireStatusDlg.h"

#include <QBrush>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <array>

#include "app/ui/kit/ColorRefQt.h"
#include "platform/UserInterface.h"
#include "tools/TireLayoutFile.h"
#include "tools/ui/VTireLayoutGrid.h"
#include "vehicle/tires/TTireTable.h"

namespace {

// What each line shows until the first tick.
QString PlaceholderLine() {
  QString line;
  // Forty " ." pairs plus a final space make 81 characters, and the same line also sizes the
  // list's width.
  for (int i = 0; i < 40; ++i) line += QStringLiteral(" .");
  return line + QLatin1Char(' ');
}

// The list's background: blue 100.
constexpr ColorRef kListBackground{0x640000};

QPushButton* Button(const char* text, const char* name, QWidget* pParent) {
  auto* pButton = new QPushButton(QString::fromLatin1(text), pParent);
  pButton->setObjectName(QString::fromLatin1(name));
  // Without auto-default, Enter goes to the dialog's default OK button instead of whichever button
  // has focus.
  pButton->setAutoDefault(false);
  return pButton;
}

}  // namespace

VTireStatusDlg::VTireStatusDlg(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pStatus(new QLineEdit(this)),
      m_pLearn(Button("Learn", "learn", this)),
      m_pAbort(Button("Abort Learning", "abortLearning", this)),
      m_pList(new QListWidget(this)),
      m_pGrid(new VTireLayoutGrid) {
  setWindowTitle(QStringLiteral("Tire Status"));

  m_pList->setObjectName(QStringLiteral("sensors"));
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::Monospace);
  courier.setPointSize(9);
  m_pList->setFont(courier);
  QPalette listPalette = m_pList->palette();
  listPalette.setColor(QPalette::Base, ColorRefToQColor(kListBackground));
  m_pList->setPalette(listPalette);
  // Room for the 16 lines, each whole.
  const QFontMetrics metrics(courier);
  // Example: with a line spacing of 14 and 16 slots, the height is 16 × 16 + 8 = 264 pixels.
  m_pList->setMinimumSize(metrics.horizontalAdvance(PlaceholderLine()) + 40,
                          static_cast<int>(TTireTable::kSlotCount) * (metrics.lineSpacing() + 2) + 8);

  m_pStatus->setObjectName(QStringLiteral("status"));
  m_pStatus->setReadOnly(true);
  m_pStatus->setAlignment(Qt::AlignCenter);

  QPushButton* pClear = Button("Clear", "clear", this);
  QPushButton* pQuery = Button("Query", "query", this);
  auto* pSensorButtons = new QHBoxLayout;
  for (QPushButton* pButton : {m_pLearn, pClear, m_pAbort, pQuery}) pSensorButtons->addWidget(pButton);
  pSensorButtons->addWidget(m_pStatus, 1);

  auto* pGroup = new QGroupBox(QStringLiteral("Sensor Position"), this);
  auto* pGroupLayout = new QVBoxLayout(pGroup);
  m_pGrid->setObjectName(QStringLiteral("layout"));
  pGroupLayout->addWidget(m_pGrid);

  const struct {
    const char* text;
    const char* name;
    TireLayout::BuiltIn layout;
  } layouts[] = {{"6 Wheel", "wheel6", TireLayout::BuiltIn::k6Wheel},
                 {"8 Wheel", "wheel8", TireLayout::BuiltIn::k8Wheel},
                 {"6+4 Wheels", "wheel6plus4", TireLayout::BuiltIn::k6Plus4},
                 {"8+4 Wheels", "wheel8plus4", TireLayout::BuiltIn::k8Plus4}};
  auto* pLayoutButtons = new QHBoxLayout;
  // Each preset button's lambda captures its own BuiltIn by value, so the buttons stay
  // independent.
  for (const auto& l : layouts) {
    QPushButton* pButton = Button(l.text, l.name, this);
    const TireLayout::BuiltIn layout = l.layout;
    connect(pButton, &QPushButton::clicked, this, [this, layout] { OnLayout(layout); });
    pLayoutButtons->addWidget(pButton);
  }
  pLayoutButtons->addStretch(1);

  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  pButtons->button(QDialogButtonBox::Ok)->setDefault(true);
  pLayoutButtons->addWidget(pButtons);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pList, 1);
  pLayout->addLayout(pSensorButtons);
  pLayout->addWidget(pGroup, 1);
  pLayout->addLayout(pLayoutButtons);

  connect(m_pLearn, &QPushButton::clicked, this, &VTireStatusDlg::OnLearn);
  connect(pClear, &QPushButton::clicked, this, &VTireStatusDlg::OnClear);
  connect(m_pAbort, &QPushButton::clicked, this, &VTireStatusDlg::OnAbortLearning);
  connect(pQuery, &QPushButton::clicked, this, &VTireStatusDlg::OnQuery);
  // OK goes to this dialog's accept override, which commits and saves the grid before closing.
  connect(pButtons, &QDialogButtonBox::accepted, this, &VTireStatusDlg::accept);
}

VTireStatusDlg::~VTireStatusDlg() = default;

// ---------------------------------------------------------------------------------------------
// Opening and the timer

void VTireStatusDlg::OnInitDialog() {
  // Clearing first means a second OnInitDialog does not append another set of lines.
  m_pList->clear();
  for (size_t i = 0; i < TTireTable::kSlotCount; ++i) {
    auto* pItem = new QListWidgetItem(PlaceholderLine(), m_pList);
    // The lines stand on the window's colour; the list's own blue shows around them.
    pItem->setBackground(palette().brush(QPalette::Base));
    pItem->setForeground(palette().brush(QPalette::Text));
  }
  // The ticks arrive as timer events on this dialog and are told apart by timer id.
  m_timer.start(kTimerMs, this);

  if (g_pTireTable) g_pTireTable->SendQuery(g_pTireTable->m_byMonitorMid.load());

  TireLayout layout;
  TireLayoutFile::Load(layout, true);
  for (int axle = 0; axle < TireLayout::kAxles; ++axle)
    for (int position = 0; position < TireLayout::kPositions; ++position)
      m_pGrid->SetCellText(axle, position, TireLayout::CellText(layout.SlotAt(axle, position)));

  // The watch starts from the current packet count, so later ticks measure against it.
  m_pWatch = std::make_unique<TireStatusText::LinkWatch>(g_pTireTable ? g_pTireTable->m_nPacketCount.load() : 0);
}

void VTireStatusDlg::timerEvent(QTimerEvent* pEvent) {
  // Timer events from any other timer go on to QDialog untouched.
  if (pEvent->timerId() != m_timer.timerId()) {
    QDialog::timerEvent(pEvent);
    return;
  }
  OnTimer();
}

std::string VTireStatusDlg::FormatSensorLine(size_t index) {
  return TireStatusText::Line(index, g_pTireTable ? g_pTireTable->CurrentRecord(index) : TireSensorRecord{});
}

void VTireStatusDlg::OnTimer() {
  // Row i shows slot i, so only lines that OnInitDialog made are rewritten.
  for (int i = 0; i < m_pList->count(); ++i)
    m_pList->item(i)->setText(QString::fromStdString(FormatSensorLine(static_cast<size_t>(i))));

  const bool learning = g_pTireTable && g_pTireTable->GetLearnTarget() != TTireTable::kNone;
  m_pLearn->setEnabled(!learning);
  m_pAbort->setEnabled(learning);

  // This guards a tick that arrives before OnInitDialog has made the watch.
  if (!m_pWatch) m_pWatch = std::make_unique<TireStatusText::LinkWatch>(0);
  m_pStatus->setText(QString::fromLatin1(m_pWatch->Tick(g_pTireTable ? g_pTireTable->m_nPacketCount.load() : 0)));

  // The grid is repainted on every tick even when none of its cells changed.
  m_pGrid->viewport()->update();
}

// ---------------------------------------------------------------------------------------------
// The sensor buttons

int VTireStatusDlg::SelectedSlot(const char* message) const {
  const QList<QListWidgetItem*> selected = m_pList->selectedItems();
  // With nothing selected, this shows the caller's message and returns -1 so the caller stops.
  if (selected.isEmpty()) {
    ShowMessageBox(message);
    return -1;
  }
  // The row number serves directly as the slot, because lines are kept in slot order.
  return m_pList->row(selected.first());
}

void VTireStatusDlg::OnLearn() {
  const int slot = SelectedSlot("Select a tire position to learn");
  if (slot < 0) return;
  if (g_pTireTable) g_pTireTable->LearnSensor(static_cast<uint8_t>(slot), TTireTable::kNone);
  ShowMessageBox("Listening for sensor #" + std::to_string(slot));
}

void VTireStatusDlg::OnClear() {
  const int slot = SelectedSlot("Select a tire position to clear");
  if (slot < 0) return;
  if (g_pTireTable) g_pTireTable->ClearSensor(static_cast<uint8_t>(slot));
  ShowMessageBox("Clearing sensor #" + std::to_string(slot));
}

void VTireStatusDlg::OnAbortLearning() {
  if (g_pTireTable) g_pTireTable->LearnSensor(TTireTable::kNone, TTireTable::kNone);
}

void VTireStatusDlg::OnQuery() {
  // To the monitor that reports, as the query on opening goes.
  if (g_pTireTable) g_pTireTable->SendQuery(g_pTireTable->m_byMonitorMid.load());
}

// ---------------------------------------------------------------------------------------------
// The layout

void VTireStatusDlg::OnLayout(TireLayout::BuiltIn layout) {
  // Committing first matters: an editor left open would otherwise write its typed text over the
  // preset when it closes.
  m_pGrid->CommitEdit();
  const auto& cells = TireLayout::BuiltInCells(layout);
  for (int axle = 0; axle < TireLayout::kAxles; ++axle)
    for (int position = 0; position < TireLayout::kPositions; ++position)
      m_pGrid->SetCellText(axle, position, cells[static_cast<size_t>(axle * TireLayout::kPositions + position)]);
  m_pGrid->viewport()->update();
}

void VTireStatusDlg::accept() {
  // Stopping the timer first means no tick rewrites the dialog while it saves and closes.
  m_timer.stop();
  m_pGrid->CommitEdit();
  std::array<uint8_t, TireLayout::kSpots> values{};
  for (int axle = 0; axle < TireLayout::kAxles; ++axle)
    for (int position = 0; position < TireLayout::kPositions; ++position)
      values[static_cast<size_t>(axle * TireLayout::kPositions + position)] =
          TireLayout::CellValue(m_pGrid->CellText(axle, position));
  // Tire panels notice the save through TireLayoutFile's save count or stamp on their next tick
  // and read the layout again.
  TireLayoutFile::Save(values);
  QDialog::accept();
}

void VTireStatusDlg::reject() {
  // Edits made in the grid are discarded; nothing is saved.
  m_timer.stop();
  QDialog::reject();
}
