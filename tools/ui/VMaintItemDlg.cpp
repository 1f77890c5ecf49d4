/*
 * Builds the dialog for one scheduled maintenance item and moves its values between public members
 * and the controls. The caller sets the members, including m_bOdometerUnread, and calls
 * UpdateData(false). accept runs UpdateData(true), which checks every field in screen order before
 * writing any member, so a refusal leaves the members as they were and the dialog open. The two
 * mode radios sit in separate boxes and are tied together by one button group whose ids are
 * m_nMode's values.
 */
#include "tools/ui/VMaintItemDlg.h"

#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/ui/kit/RadioGroup.h"
#include "app/ui/kit/TypedNumberEdit.h"
#include "tools/MaintenanceText.h"

namespace {

// Makes a named line edit. With digitsOnly, a validator limits typing to digits, so months take no
// sign or decimal point, and the text is right-aligned.
QLineEdit* Edit(QWidget* parent, const char* name, bool digitsOnly = false) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  if (digitsOnly) {
    // The validator is parented to the edit and goes with it. An empty text still matches [0-9]*,
    // so an empty field reaches TakeInteger.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setAlignment(Qt::AlignRight);
  }
  return edit;
}

// An edit's text without line breaks (a paste can bring them): each text is one line of the
// maintenance file.
std::string OneLine(const QLineEdit* edit) {
  QString text = edit->text();
  // Both CR and LF are dropped, so a pasted "a\r\nb" becomes "ab".
  text.remove(QLatin1Char('\r'));
  text.remove(QLatin1Char('\n'));
  return text.toStdString();
}

}  // namespace

VMaintItemDlg::VMaintItemDlg(QWidget* pParent) : QDialog(pParent) {
  setWindowTitle(QStringLiteral("Maintenance Item Properties"));

  m_pNameEdit = Edit(this, "name");
  // setMaxLength cuts typed and pasted text at kNameLength characters; the description below is
  // limited to kDescriptionLength the same way.
  m_pNameEdit->setMaxLength(kNameLength);

  auto* mileageBox = new QGroupBox(this);
  // The radios are created on the dialog, but the grid layouts move them into two different boxes.
  // Auto-exclusivity among siblings alone would then not keep them apart, so m_pModes does.
  m_pMileageRadio = new QRadioButton(QStringLiteral("Time and Mileage"), this);
  m_pMileageRadio->setObjectName(QStringLiteral("timeAndMileage"));
  m_pMonthsEdit = Edit(mileageBox, "months", true);
  // Miles allow a decimal, so this edit has no digits-only validator.
  m_pMilesEdit = Edit(mileageBox, "miles");
  auto* mileageLayout = new QGridLayout(mileageBox);
  mileageLayout->addWidget(m_pMileageRadio, 0, 0, 1, 2);
  mileageLayout->addWidget(new QLabel(QStringLiteral("Months"), mileageBox), 1, 0);
  mileageLayout->addWidget(m_pMonthsEdit, 1, 1);
  mileageLayout->addWidget(new QLabel(QStringLiteral("Miles"), mileageBox), 2, 0);
  mileageLayout->addWidget(m_pMilesEdit, 2, 1);

  auto* timeOnlyBox = new QGroupBox(this);
  m_pTimeOnlyRadio = new QRadioButton(QStringLiteral("Time Only"), this);
  m_pTimeOnlyRadio->setObjectName(QStringLiteral("timeOnly"));
  m_pTimeOnlyMonthsEdit = Edit(timeOnlyBox, "timeOnlyMonths", true);
  m_pDescriptionEdit = Edit(timeOnlyBox, "description");
  m_pDescriptionEdit->setMaxLength(kDescriptionLength);
  auto* timeOnlyLayout = new QGridLayout(timeOnlyBox);
  timeOnlyLayout->addWidget(m_pTimeOnlyRadio, 0, 0, 1, 2);
  timeOnlyLayout->addWidget(new QLabel(QStringLiteral("Months"), timeOnlyBox), 1, 0);
  timeOnlyLayout->addWidget(m_pTimeOnlyMonthsEdit, 1, 1);
  timeOnlyLayout->addWidget(new QLabel(QStringLiteral("Description"), timeOnlyBox), 2, 0);
  timeOnlyLayout->addWidget(m_pDescriptionEdit, 2, 1);

  // The group is exclusive, so once one radio is checked exactly one stays checked. Ids 0 and 1
  // are what m_nMode holds.
  m_pModes = new QButtonGroup(this);
  m_pModes->addButton(m_pMileageRadio, 0);
  m_pModes->addButton(m_pTimeOnlyRadio, 1);

  auto* lastBox = new QGroupBox(QStringLiteral("Last Performed"), this);
  m_pLastDate = new QDateTimeEdit(lastBox);
  m_pLastDate->setObjectName(QStringLiteral("lastDate"));
  m_pLastDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
  m_pLastDate->setCalendarPopup(true);
  // The file reads no date before 1900.
  m_pLastDate->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
  // Right-aligned like the digit edits but without the validator, since the reading has a tenth of
  // a mile.
  m_pLastMileageEdit = Edit(lastBox, "lastMileage");
  m_pLastMileageEdit->setAlignment(Qt::AlignRight);
  m_pOdometerUnreadNote = new QLabel(QString::fromLatin1(kOdometerUnreadNote), lastBox);
  m_pOdometerUnreadNote->setObjectName(QStringLiteral("odometerUnread"));
  m_pOdometerUnreadNote->setWordWrap(true);
  // Shown only by UpdateData(false) when the odometer is unread.
  m_pOdometerUnreadNote->setVisible(false);
  auto* lastLayout = new QGridLayout(lastBox);
  lastLayout->addWidget(new QLabel(QStringLiteral("Miles"), lastBox), 0, 0);
  lastLayout->addWidget(m_pLastMileageEdit, 0, 1);
  lastLayout->addWidget(m_pLastDate, 1, 0, 1, 2);
  lastLayout->addWidget(m_pOdometerUnreadNote, 2, 0, 1, 2);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pNameEdit);
  layout->addWidget(mileageBox);
  layout->addWidget(timeOnlyBox);
  layout->addWidget(lastBox);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &VMaintItemDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &VMaintItemDlg::reject);
}

bool VMaintItemDlg::UpdateData(bool take) {
  if (!take) {
    m_pNameEdit->setText(QString::fromStdString(m_strName));
    m_pMilesEdit->setText(QString::fromStdString(TypedNumber::RealText(m_dMileageInterval)));
    m_pMonthsEdit->setText(QString::number(m_nMonths));
    m_pLastDate->setDateTime(QDateTime::fromSecsSinceEpoch(m_tLast));
    // An odometer reading with one decimal, as the panels and the file show it; none when there
    // is no reading.
    if (m_bOdometerUnread)
      m_pLastMileageEdit->clear();
    else
      m_pLastMileageEdit->setText(QString::fromStdString(MaintenanceText::Miles(m_dLastMileage, 1)));
    m_pOdometerUnreadNote->setVisible(m_bOdometerUnread);
    m_pDescriptionEdit->setText(QString::fromStdString(m_strDescription));
    m_pTimeOnlyMonthsEdit->setText(QString::number(m_nTimeOnlyMonths));
    // m_nMode is used directly as a button id of m_pModes.
    CheckRadio(m_pModes, m_nMode);
    return true;
  }
  using Holder = TypedNumber::Holder;
  // In the order of the fields: the first one refused gets the focus.
  const auto mileageInterval = TypedNumberEdit::TakeReal(m_pMilesEdit, 0.0, kMaxMileageInterval);
  // Each failure returns before any member is assigned, so the members keep the values last shown.
  if (!mileageInterval) return false;
  // The range 0 to kMaxMonths makes the cast to unsigned below exact.
  const auto months = TypedNumberEdit::TakeInteger(m_pMonthsEdit, 0, kMaxMonths, Holder::Unsigned);
  if (!months) return false;
  // With no reading, an empty field is refused with its own message before TakeReal would judge
  // it. This holds in either mode.
  if (m_bOdometerUnread && m_pLastMileageEdit->text().trimmed().isEmpty()) {
    TypedNumberEdit::Refuse(m_pLastMileageEdit, kLastMileageMissing);
    return false;
  }
  const auto lastMileage = TypedNumberEdit::TakeReal(m_pLastMileageEdit, 0.0, kMaxLastMileage);
  if (!lastMileage) return false;
  // The Time Only months are checked even when Time and Mileage is chosen, since every field is
  // taken whatever the mode.
  const auto timeOnlyMonths = TypedNumberEdit::TakeInteger(m_pTimeOnlyMonthsEdit, 0, kMaxMonths, Holder::Unsigned);
  if (!timeOnlyMonths) return false;
  m_dMileageInterval = *mileageInterval;
  m_nMonths = static_cast<unsigned>(*months);
  // The picker's seconds keep the time of day taken from m_tLast when it was shown.
  m_tLast = m_pLastDate->dateTime().toSecsSinceEpoch();
  m_dLastMileage = *lastMileage;
  m_strDescription = OneLine(m_pDescriptionEdit);
  m_nTimeOnlyMonths = static_cast<unsigned>(*timeOnlyMonths);
  // checkedId is -1 when no radio is checked, so m_nMode can come back as -1.
  m_nMode = m_pModes->checkedId();
  m_strName = OneLine(m_pNameEdit);
  return true;
}

void VMaintItemDlg::accept() {
  // A refused field keeps the dialog open; only a full take closes it.
  if (UpdateData(true)) QDialog::accept();
}
