/*
 * Lists the fault store's lines on a timer. The QBasicTimer started in the constructor reaches
 * timerEvent, which calls OnTimer, and m_nShownCount decides whether the list is filled again.
 * Clear List empties both the store and the list. Clear History starts the history file anew,
 * through the store's history when there is a store and through DiagnosticsFile when there is not.
 */
#include "tools/ui/VDiagnosticsDlg.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "platform/TextCodec.h"
#include "platform/UserInterface.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/faults/DiagnosticsFile.h"
#include "vehicle/faults/FaultStore.h"

VDiagnosticsDlg::VDiagnosticsDlg(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_pList(new QListWidget(this)),
      m_pClearList(new QPushButton(QStringLiteral("Clear List"), this)),
      m_pViewHistory(new QPushButton(QStringLiteral("View History"), this)),
      m_pClearHistory(new QPushButton(QStringLiteral("Clear History"), this)),
      m_pOk(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(QStringLiteral("Recent Diagnostic Events"));
  m_pList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_pList->setSelectionMode(QAbstractItemView::NoSelection);
  m_pList->setSortingEnabled(true);
  m_pList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Room for the 79 columns beside the scroll bar, and a few lines.
  const QFontMetrics metrics(m_pList->font());
  // The width holds 79 'M' widths plus both frames, the scroll bar and 8 pixels, and the height
  // holds six lines.
  m_pList->setMinimumSize(metrics.horizontalAdvance(QString(79, QLatin1Char('M'))) + 2 * m_pList->frameWidth() +
                              m_pList->verticalScrollBar()->sizeHint().width() + 8,
                          metrics.height() * 6);
  // Only OK is the default, so Enter confirms the dialog and presses none of the other buttons.
  for (QPushButton* pButton : {m_pClearList, m_pViewHistory, m_pClearHistory}) pButton->setAutoDefault(false);
  m_pOk->setDefault(true);

  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(m_pClearList);
  pButtons->addWidget(m_pViewHistory);
  pButtons->addWidget(m_pClearHistory);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pOk);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pButtons);
  pLayout->addWidget(m_pList, 1);

  connect(m_pClearList, &QPushButton::clicked, this, &VDiagnosticsDlg::OnClearList);
  connect(m_pViewHistory, &QPushButton::clicked, this, &VDiagnosticsDlg::OnViewHistory);
  connect(m_pClearHistory, &QPushButton::clicked, this, &VDiagnosticsDlg::OnClearHistory);
  connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
  // The first fill comes at the first tick, one kRefreshMs after construction. Because
  // m_nShownCount starts at -1, that tick fills the list even with no faults.
  m_timer.start(kRefreshMs, this);
}

VDiagnosticsDlg::~VDiagnosticsDlg() = default;

void VDiagnosticsDlg::timerEvent(QTimerEvent* pEvent) {
  // Timers that are not this one go to QDialog.
  if (pEvent->timerId() != m_timer.timerId()) {
    QDialog::timerEvent(pEvent);
    return;
  }
  OnTimer();
}

void VDiagnosticsDlg::OnTimer() {
  const FaultStore* pFaults = GetFaultStore();
  if (!pFaults) return;
  // An equal count refills nothing, even when the listed faults differ: a store that still holds 3
  // faults after one is replaced keeps the old lines.
  if (pFaults->Count() == m_nShownCount) return;
  // Every listed fault of either bus, with its own texts, as they stood at one moment.
  const std::vector<std::string> lines = pFaults->Lines();
  m_pList->clear();
  // The fault texts are Windows-1252; shown as plain text.
  for (const std::string& line : lines) m_pList->addItem(QString::fromStdString(TextToUtf8(line)));
  // The count comes from the snapshot that was shown, not from a second Count() call.
  m_nShownCount = static_cast<int>(lines.size());
}

void VDiagnosticsDlg::OnClearList() {
  if (FaultStore* pFaults = GetFaultStore()) pFaults->Clear();
  // With 0 stored, the next tick refills the list only once faults are listed again.
  m_nShownCount = 0;
  m_pList->clear();
}

void VDiagnosticsDlg::OnViewHistory() { GetUserInterface().ShowTextFile(DiagnosticsFile::kFileName); }

void VDiagnosticsDlg::OnClearHistory() {
  // The lines kept for the history cleared go with it.
  SaveError error;
  FaultStore* pFaults = GetFaultStore();
  // With a store its History starts anew; without one the file is created anew directly. Either
  // way, true means done, and on false the error is reported.
  if (pFaults ? pFaults->History().StartAnew(&error) : DiagnosticsFile::CreateAnew(&error)) return;
  error.Report("The fault history was not cleared: it is as it was.");
}
