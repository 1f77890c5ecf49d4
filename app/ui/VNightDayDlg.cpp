/*
 * Builds a two-row grid of drop-down lists, one row for day and one for night, each row with a
 * palette list and hour, minute and AM/PM lists, and keeps the public int members in step with
 * them. Each list made by MakeList writes its member on every selection change, adding an offset;
 * hours use 1, so position 0 stores hour 1. OnInitDialog fills the lists with their signals
 * blocked, so filling cannot overwrite the members, then selects each member's value. It also
 * turns the palette members from choices into list positions, because the palette lists show the
 * names alphabetically while choices follow kChoiceAt's order.
 */
#include "app/ui/VNightDayDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The palette choice of each list position.
constexpr int kChoiceAt[VNightDayDlg::kPaletteCount] = {1, 2, 3, 4, 6, 7, 0, 5};
// Choice 0 sits at list position 6, which is Default in kPaletteNames.
constexpr int kDefaultChoice = 0;

// Numbers are zero-padded to nWidth digits: Numbers(0, 59, 2) gives "00" to "59", while width 1
// leaves "1" to "12" as they are.
QStringList Numbers(int nFirst, int nLast, int nWidth) {
  QStringList numbers;
  for (int n = nFirst; n <= nLast; ++n) numbers << QStringLiteral("%1").arg(n, nWidth, 10, QLatin1Char('0'));
  return numbers;
}

// A list to choose from; its selection writes *pMember (position + nOffset) at once.
QComboBox* MakeList(QDialog* pDialog, int* pMember, int nOffset) {
  auto* pList = new QComboBox(pDialog);
  pList->setEditable(false);
  // A position of -1 (no selection) leaves the member as it is.
  QObject::connect(pList, &QComboBox::currentIndexChanged, pDialog, [pMember, nOffset](int nPosition) {
    if (nPosition >= 0) *pMember = nPosition + nOffset;
  });
  return pList;
}

// Fills a list and selects nPosition, without writing its member.
void Fill(QComboBox* pList, const QStringList& entries, int nPosition) {
  // The blocker holds back currentIndexChanged through clear, addItems and setCurrentIndex. A
  // position outside the list leaves no selection; an hour of 13, for example, gives position 12,
  // which is out of range for the 12 hours.
  const QSignalBlocker quiet(pList);
  pList->clear();
  pList->addItems(entries);
  pList->setCurrentIndex(nPosition >= 0 && nPosition < pList->count() ? nPosition : -1);
}

}  // namespace

// Each list is bound to its member here. The lambdas capture pointers into this dialog, and their
// connections use the dialog as context, so they end with it.
VNightDayDlg::VNightDayDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pDayPalette(MakeList(this, &m_nDayPalette, 0)),
      m_pNightPalette(MakeList(this, &m_nNightPalette, 0)),
      m_pDayHour(MakeList(this, &m_nDayHour, 1)),
      m_pDayMinute(MakeList(this, &m_nDayMinute, 0)),
      m_pDayAmPm(MakeList(this, &m_nDayAmPm, 0)),
      m_pNightHour(MakeList(this, &m_nNightHour, 1)),
      m_pNightMinute(MakeList(this, &m_nNightMinute, 0)),
      m_pNightAmPm(MakeList(this, &m_nNightAmPm, 0)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Day/Night Pallete Selector"));

  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new QLabel(QStringLiteral("Hour"), this), 0, 2);
  pGrid->addWidget(new QLabel(QStringLiteral("Minute"), this), 0, 3);
  pGrid->addWidget(new QLabel(QStringLiteral("AM/PM"), this), 0, 4);
  const struct {
    const char* label;
    QComboBox* pPalette;
    QComboBox* pHour;
    QComboBox* pMinute;
    QComboBox* pAmPm;
  } rows[] = {{"Day Palette", m_pDayPalette, m_pDayHour, m_pDayMinute, m_pDayAmPm},
              {"Night Palette", m_pNightPalette, m_pNightHour, m_pNightMinute, m_pNightAmPm}};
  // Row 0 holds the column headings. Rows 1 and 2 hold day and night, with the label in column 0
  // and the palette list in column 1.
  int nRow = 1;
  for (const auto& row : rows) {
    auto* pLabel = new QLabel(QString::fromLatin1(row.label), this);
    pLabel->setBuddy(row.pPalette);
    pGrid->addWidget(pLabel, nRow, 0);
    pGrid->addWidget(row.pPalette, nRow, 1);
    pGrid->addWidget(row.pHour, nRow, 2);
    pGrid->addWidget(row.pMinute, nRow, 3);
    pGrid->addWidget(row.pAmPm, nRow, 4);
    ++nRow;
  }

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pGrid);
  pLayout->addWidget(m_pButtons);
  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Example: position 0 (Amaretto) gives choice 1. Any position outside 0..7 gives choice 0.
int VNightDayDlg::PaletteChoiceAt(int nPosition) {
  return nPosition >= 0 && nPosition < kPaletteCount ? kChoiceAt[nPosition] : kDefaultChoice;
}

// Searches kChoiceAt for the choice. A choice not in the table, such as 9, gives the default
// choice's position, 6. The recursion ends because kDefaultChoice is in the table.
int VNightDayDlg::ListPositionOf(int nChoice) {
  for (int nPosition = 0; nPosition < kPaletteCount; ++nPosition)
    if (kChoiceAt[nPosition] == nChoice) return nPosition;
  return ListPositionOf(kDefaultChoice);
}

void VNightDayDlg::OnInitDialog() {
  const QStringList hours = Numbers(1, 12, 1);
  const QStringList minutes = Numbers(0, 59, 2);
  const QStringList amPm = {QStringLiteral("AM"), QStringLiteral("PM")};
  // A stored hour of 1..12 sits at list position hour - 1, matching the offset of 1 that MakeList
  // adds back.
  Fill(m_pDayHour, hours, m_nDayHour - 1);
  Fill(m_pNightHour, hours, m_nNightHour - 1);
  Fill(m_pDayMinute, minutes, m_nDayMinute);
  Fill(m_pNightMinute, minutes, m_nNightMinute);
  Fill(m_pDayAmPm, amPm, m_nDayAmPm);
  Fill(m_pNightAmPm, amPm, m_nNightAmPm);

  // This conversion expects choices, so the palette members must hold choices, not positions, when
  // OnInitDialog runs. After it, selections write positions, because the palette lists use offset
  // 0.
  m_nDayPalette = ListPositionOf(m_nDayPalette);
  m_nNightPalette = ListPositionOf(m_nNightPalette);
  QStringList names;
  for (const char* name : kPaletteNames) names << QString::fromLatin1(name);
  Fill(m_pDayPalette, names, m_nDayPalette);
  Fill(m_pNightPalette, names, m_nNightPalette);
}
