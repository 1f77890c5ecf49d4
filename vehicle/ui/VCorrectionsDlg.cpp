/*
 * Shows three meter rows (odometer, hourmeter, fuelmeter), each with an editable multiplier and
 * offset and a live result, plus the rolling buffer size, the odometer PID and two request check
 * boxes. The caller fills the public data, and OnInitDialog puts it into the controls, remembering
 * the exact text each correction was shown with. Every edit of a row's multiplier or offset
 * re-runs UpdateResult for that row, which parses through TakeRow without messages. accept checks
 * every row with messages, then the two integer fields, and writes all values back only when every
 * one passes. Meter, MeterRead and CorrectionOf map a Row to its members.
 */
#include "vehicle/ui/VCorrectionsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <optional>

#include "app/ui/kit/TypedNumberEdit.h"
#include "platform/NumberText.h"
#include "vehicle/catalog/ValueFormat.h"

namespace {

// A name such as "odometer" gives the edits "odometer", "odometerMultiplier", "odometerOffset" and
// "odometerResult". The label gives message names such as "Odometer Multiplier".
struct RowSpec {
  const char* label;
  const char* name;  // the start of the edits' object names and of the fields' names in messages
};
// This table is indexed by Row, so its order must match kOdometer, kHourmeter, kFuelmeter.
constexpr RowSpec kRowSpecs[] = {{"Odometer", "odometer"}, {"Hourmeter", "hourmeter"}, {"Fuelmeter", "fuelmeter"}};

constexpr const char* kRollingBufferLabel = "Rolling MPG Buffer Size";
constexpr const char* kOdometerPidLabel = "Odometer PID";

// There are two overloads: std::string to QString for showing text, and an edit's current text
// back to std::string.
QString Text(const std::string& text) { return QString::fromStdString(text); }
std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// A meter or a corrected total as the dialog shows it: two decimals ("%4.2f").
std::string TotalText(double value) { return FormatFixed(value, 2); }

// The edit's float, or the exact value it was shown with when the user left it alone.
std::optional<float> TypedOrShown(const QLineEdit* edit, const std::string& shown, float shownValue) {
  const std::string typed = Text(edit);
  // Text left as shown returns the stored float itself, because parsing the shortened text again
  // could change its last digits.
  if (typed == shown) return shownValue;
  return TypedNumber::Float(typed);
}

}  // namespace

VCorrectionsDlg::VCorrectionsDlg(QWidget* pParent) : QDialog(pParent) {
  setWindowTitle(QStringLiteral("Engine Corrections"));

  // Each row's meter and result are read-only, while the multiplier and offset can be edited.
  auto makeEdit = [this](const QString& objectName, bool bReadOnly) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setReadOnly(bReadOnly);
    return edit;
  };
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Multiplier"), this), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Offset"), this), 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Result"), this), 0, 4);
  for (int i = 0; i < kRowCount; ++i) {
    const QString name = QString::fromLatin1(kRowSpecs[i].name);
    RowControls& row = m_rows[static_cast<size_t>(i)];
    row.pMeter = makeEdit(name, true);
    row.pMultiplier = makeEdit(name + QStringLiteral("Multiplier"), false);
    row.pOffset = makeEdit(name + QStringLiteral("Offset"), false);
    row.pResult = makeEdit(name + QStringLiteral("Result"), true);
    grid->addWidget(new QLabel(QString::fromLatin1(kRowSpecs[i].label), this), i + 1, 0);
    grid->addWidget(row.pMeter, i + 1, 1);
    grid->addWidget(row.pMultiplier, i + 1, 2);
    grid->addWidget(row.pOffset, i + 1, 3);
    grid->addWidget(row.pResult, i + 1, 4);
    // The row is captured by value, so each lambda recomputes only its own row.
    const auto which = static_cast<Row>(i);
    connect(row.pMultiplier, &QLineEdit::textChanged, this, [this, which] { UpdateResult(which); });
    connect(row.pOffset, &QLineEdit::textChanged, this, [this, which] { UpdateResult(which); });
  }

  m_pRollingBufferSize = makeEdit(QStringLiteral("rollingBufferSize"), false);
  m_pOdometerPid = makeEdit(QStringLiteral("odometerPid"), false);
  m_pRqstFuelmeter = new QCheckBox(QStringLiteral("Request Fuelmeter"), this);
  m_pRqstFuelmeter->setObjectName(QStringLiteral("requestFuelmeter"));
  m_pRqstOdometer = new QCheckBox(QStringLiteral("Request Odometer"), this);
  m_pRqstOdometer->setObjectName(QStringLiteral("requestOdometer"));

  auto* settings = new QGridLayout;
  settings->addWidget(new QLabel(QString::fromLatin1(kRollingBufferLabel), this), 0, 0);
  settings->addWidget(m_pRollingBufferSize, 0, 1);
  settings->addWidget(m_pRqstFuelmeter, 0, 2);
  settings->addWidget(new QLabel(QString::fromLatin1(kOdometerPidLabel), this), 1, 0);
  settings->addWidget(m_pOdometerPid, 1, 1);
  settings->addWidget(m_pRqstOdometer, 1, 2);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(settings);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &VCorrectionsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &VCorrectionsDlg::reject);
}

// The caller must set the public members first, since they are only read here.
void VCorrectionsDlg::OnInitDialog() {
  for (int i = 0; i < kRowCount; ++i) {
    const auto which = static_cast<Row>(i);
    RowControls& row = m_rows[static_cast<size_t>(i)];
    const EngineCorrections::Row& correction = CorrectionOf(which);
    // A meter that was never read shows the no-value text in place of a number.
    row.pMeter->setText(MeterRead(which) ? Text(TotalText(Meter(which))) : QString::fromLatin1(kNoValueText));
    // The shown texts are stored before the edits are filled, because the textChanged handlers
    // that setText triggers compare against them.
    row.strShownMultiplier = TypedNumber::FloatText(correction.fMultiplier);
    row.strShownOffset = TypedNumber::FloatText(correction.fOffset);
    row.pMultiplier->setText(Text(row.strShownMultiplier));
    row.pOffset->setText(Text(row.strShownOffset));
    // This computes the row's result once both edits hold their texts. A handler run in between
    // may briefly see the offset edit not yet filled.
    UpdateResult(which);
  }
  m_pRollingBufferSize->setText(QString::number(m_nRollingBufferSize));
  m_pOdometerPid->setText(QString::number(m_byOdometerPid));
  m_pRqstFuelmeter->setChecked(m_bRqstFuelmeter);
  m_pRqstOdometer->setChecked(m_bRqstOdometer);
}

// A refusal returns at once and leaves the dialog open. Nothing is written until every field has
// passed.
void VCorrectionsDlg::accept() {
  // The rows go into this local array first, so a later failure leaves m_corrections untouched.
  std::array<EngineCorrections::Row, kRowCount> taken{};
  for (int i = 0; i < kRowCount; ++i)
    if (!TakeRow(static_cast<Row>(i), taken[static_cast<size_t>(i)], true)) return;
  // The size must lie between 2 and 6000. An empty optional means it was refused, and the dialog
  // stays open.
  const auto size = TypedNumberEdit::TakeInteger(m_pRollingBufferSize, kMinRollingBufferSize, kMaxRollingBufferSize,
                                                 TypedNumber::Holder::Unsigned);
  if (!size) return;
  // The PID must lie between the two EngineCorrections distance constants and fit in a byte.
  const auto pid = TypedNumberEdit::TakeInteger(m_pOdometerPid, EngineCorrections::kAlternativeDistance,
                                                EngineCorrections::kDistance, TypedNumber::Holder::Byte);
  if (!pid) return;

  // Every field has now passed, so all values are written together, along with the check boxes,
  // which need no check.
  for (int i = 0; i < kRowCount; ++i) CorrectionOf(static_cast<Row>(i)) = taken[static_cast<size_t>(i)];
  m_nRollingBufferSize = static_cast<uint32_t>(*size);
  m_byOdometerPid = static_cast<uint8_t>(*pid);
  m_bRqstFuelmeter = m_pRqstFuelmeter->isChecked();
  m_bRqstOdometer = m_pRqstOdometer->isChecked();
  QDialog::accept();
}

void VCorrectionsDlg::UpdateResult(Row which) {
  EngineCorrections::Row correction;
  RowControls& row = m_rows[static_cast<size_t>(which)];
  // Numbers that are not usable clear the result silently, since the user may still be typing.
  if (!TakeRow(which, correction, false)) {
    row.pResult->clear();
    return;
  }
  if (!MeterRead(which)) {
    row.pResult->setText(QString::fromLatin1(kNoValueText));
    return;
  }
  // The result is shown with two decimals; for example, 1234.567 shows as "1234.57".
  row.pResult->setText(Text(TotalText(EngineCorrections::Corrected(Meter(which), correction))));
}

// The multiplier is checked first, so only one field per row is named in a message. taken is
// written only on success.
bool VCorrectionsDlg::TakeRow(Row which, EngineCorrections::Row& taken, bool bTell) {
  const RowControls& row = m_rows[static_cast<size_t>(which)];
  const EngineCorrections::Row& shown = CorrectionOf(which);
  const std::string label = kRowSpecs[which].label;
  const auto multiplier = TypedOrShown(row.pMultiplier, row.strShownMultiplier, shown.fMultiplier);
  // A multiplier that parses but is not usable gets the "not zero" message. Text that does not
  // parse at all gets the not-a-number message.
  if (!multiplier || !EngineCorrections::IsUsableMultiplier(*multiplier)) {
    if (bTell)
      TypedNumberEdit::Refuse(row.pMultiplier,
                              multiplier ? TypedNumber::NotZero(label + " Multiplier") : TypedNumber::kNotANumber);
    return false;
  }
  // Any number is accepted as an offset.
  const auto offset = TypedOrShown(row.pOffset, row.strShownOffset, shown.fOffset);
  if (!offset) {
    if (bTell) TypedNumberEdit::Refuse(row.pOffset, TypedNumber::kNotANumber);
    return false;
  }
  taken.fMultiplier = *multiplier;
  taken.fOffset = *offset;
  return true;
}

// kRowCount falls through with kFuelmeter, so the switch covers every enumerator and always
// returns. MeterRead and CorrectionOf below follow the same pattern.
double VCorrectionsDlg::Meter(Row which) const {
  switch (which) {
    case kOdometer:
      return m_dOdometer;
    case kHourmeter:
      return m_dHourmeter;
    case kFuelmeter:
    case kRowCount:
      break;
  }
  return m_dFuelmeter;
}

bool VCorrectionsDlg::MeterRead(Row which) const {
  switch (which) {
    case kOdometer:
      return m_bOdometerRead;
    case kHourmeter:
      return m_bHourmeterRead;
    case kFuelmeter:
    case kRowCount:
      break;
  }
  return m_bFuelmeterRead;
}

// This returns a reference, so accept writes the taken rows straight into m_corrections.
EngineCorrections::Row& VCorrectionsDlg::CorrectionOf(Row which) {
  switch (which) {
    case kOdometer:
      return m_corrections.m_odometer;
    case kHourmeter:
      return m_corrections.m_hourmeter;
    case kFuelmeter:
    case kRowCount:
      break;
  }
  return m_corrections.m_fuelmeter;
}
