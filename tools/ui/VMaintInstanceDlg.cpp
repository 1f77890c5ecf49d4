/*
 * Shows and takes back the date and miles of one completed service through public members that the
 * caller fills before showing and reads after OK. UpdateData(false) fills the controls from
 * m_tDone, m_dDoneMileage and m_bOdometerUnread. accept runs UpdateData(true) and closes only when
 * both values pass.
 */
#include "tools/ui/VMaintInstanceDlg.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/ui/kit/TypedNumberEdit.h"
#include "tools/MaintenanceText.h"

VMaintInstanceDlg::VMaintInstanceDlg(QWidget* pParent) : QDialog(pParent) {
  setWindowTitle(QStringLiteral("Maintenance Instance"));
  m_pDate = new QDateTimeEdit(this);
  m_pDate->setObjectName(QStringLiteral("doneDate"));
  m_pDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  m_pDate->setCalendarPopup(true);
  // The file reads no date before 1900.
  m_pDate->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
  m_pMileageEdit = new QLineEdit(this);
  m_pMileageEdit->setObjectName(QStringLiteral("odometer"));
  m_pOdometerUnreadNote = new QLabel(QString::fromLatin1(kOdometerUnreadNote), this);
  m_pOdometerUnreadNote->setObjectName(QStringLiteral("odometerUnread"));
  m_pOdometerUnreadNote->setWordWrap(true);
  // Hidden until UpdateData(false) finds the odometer unread.
  m_pOdometerUnreadNote->setVisible(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Date Performed"), m_pDate);
  layout->addRow(QStringLiteral("Odometer"), m_pMileageEdit);
  layout->addRow(m_pOdometerUnreadNote);
  layout->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &VMaintInstanceDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &VMaintInstanceDlg::reject);
}

bool VMaintInstanceDlg::UpdateData(bool take) {
  if (!take) {
    // fromSecsSinceEpoch gives a local date and time; the picker keeps the time of day, so the
    // seconds taken back keep it too.
    m_pDate->setDateTime(QDateTime::fromSecsSinceEpoch(m_tDone));
    // An odometer reading with one decimal, as the panels and the file show it; none when there
    // is no reading.
    if (m_bOdometerUnread)
      m_pMileageEdit->clear();
    else
      m_pMileageEdit->setText(QString::fromStdString(MaintenanceText::Miles(m_dDoneMileage, 1)));
    m_pOdometerUnreadNote->setVisible(m_bOdometerUnread);
    // A disabled picker keeps the shown date, so with no reading the service's date comes back
    // unchanged.
    m_pDate->setEnabled(!m_bOdometerUnread);
    return true;
  }
  // An empty field with no reading gets its own message here, before the range check would judge
  // the empty text.
  if (m_bOdometerUnread && m_pMileageEdit->text().trimmed().isEmpty()) {
    TypedNumberEdit::Refuse(m_pMileageEdit, kMileageMissing);
    return false;
  }
  const auto mileage = TypedNumberEdit::TakeReal(m_pMileageEdit, 0.0, kMaxMileage);
  // TakeReal gives nothing after refusing the text. Nothing has been written yet, so the members
  // keep their values.
  if (!mileage) return false;
  // This is read even while the picker is disabled; it then holds the date that UpdateData(false)
  // put there.
  m_tDone = m_pDate->dateTime().toSecsSinceEpoch();
  m_dDoneMileage = *mileage;
  return true;
}

void VMaintInstanceDlg::accept() {
  // A refused value keeps the dialog open.
  if (UpdateData(true)) QDialog::accept();
}
