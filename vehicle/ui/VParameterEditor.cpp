/*
 * Edits the parameter catalogue in place through a list of definitions beside a form of their
 * fields. Each list item stores the address of the definition it stands for in Qt::UserRole, and
 * DefinitionOf and ItemOf map between items and definitions by that address. m_pCurrent names the
 * definition the form shows; TakeEdits copies the form into it and must succeed before the form
 * moves to another definition, on New, and on OK. ShowDefinition is the one place m_pCurrent and
 * the form are set. Every selection change made by the code goes through SelectRow, which blocks
 * signals, so OnSelChange runs only for the user's own selections.
 */
#include "vehicle/ui/VParameterEditor.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/ui/kit/QtUserInterface.h"
#include "app/ui/kit/TypedNumberEdit.h"
#include "platform/UserInterface.h"
#include "vehicle/catalog/EngineCorrections.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/catalog/ValueFormat.h"

namespace {

// Object name and form label of one float edit. kRealFields is indexed by RealField, so its
// entries must stay in that enum's order.
struct RealFieldSpec {
  const char* objectName;
  const char* label;
};
// In the order of VParameterEditor::RealField.
constexpr RealFieldSpec kRealFields[] = {
    {"gaugeMin", "Gauge Minimum"}, {"gaugeMax", "Gauge Maximum"},
    {"lowRed", "Low Red Line"},    {"lowYellow", "Low Yellow Line"},
    {"highRed", "High Red Line"},  {"highYellow", "High Yellow Line"},
    {"offset", "Offset"},          {"multiplier", "Multiplier"},
};

constexpr const char* kPidLabel = "PID";
constexpr const char* kFormatLabel = "Format";
// Upper bound for the PID edit; it keeps the later cast of the taken PID to uint16_t within range.
constexpr uint32_t kLargestPid = 65535;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// The definition an item stands for, while the catalogue holds it.
VParameter* DefinitionOf(const QListWidgetItem* item) {
  if (!item) return nullptr;
  // The address was stored by NewItem and is compared against every definition still in
  // g_parameterList, so an item whose definition has left the catalogue gives null.
  const auto address = item->data(Qt::UserRole).value<quintptr>();
  for (VParameter& p : g_parameterList)
    if (reinterpret_cast<quintptr>(&p) == address) return &p;
  return nullptr;
}

// The list's order: by name, without regard to case.
bool NameBefore(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

// An item that stands for a definition.
QListWidgetItem* NewItem(const QString& name, VParameter* pDefinition) {
  auto* item = new QListWidgetItem(name);
  item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pDefinition)));
  return item;
}

}  // namespace

VParameterEditor::VParameterEditor(QWidget* pParent) : QDialog(pParent) {
  setWindowTitle(QStringLiteral("Parameter Editor"));

  m_pList = new QListWidget(this);
  m_pList->setObjectName(QStringLiteral("parameters"));
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Every item is one line of text: the list lays out thousands without measuring each.
  m_pList->setUniformItemSizes(true);
  m_pNew = new QPushButton(QStringLiteral("New"), this);
  m_pNew->setObjectName(QStringLiteral("new"));
  // Neither list button becomes the default when it has the focus, so Enter in the dialog keeps
  // going to OK.
  m_pNew->setAutoDefault(false);
  m_pDelete = new QPushButton(QStringLiteral("Delete"), this);
  m_pDelete->setObjectName(QStringLiteral("delete"));
  m_pDelete->setAutoDefault(false);

  auto makeEdit = [this](const char* objectName) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    return edit;
  };
  m_pName = makeEdit("name");
  m_pAbbreviation = makeEdit("abbreviation");
  m_pPid = makeEdit("pid");
  m_pUnit = makeEdit("unit");
  m_pMetricUnit = makeEdit("metricUnit");
  m_pFormat = makeEdit("format");
  // m_reals is indexed by RealField, and each edit is named from the kRealFields entry at the same
  // index.
  for (int i = 0; i < kRealCount; ++i) m_reals[static_cast<size_t>(i)] = makeEdit(kRealFields[i].objectName);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Gauge"), m_pName);
  form->addRow(QStringLiteral("Abbreviation"), m_pAbbreviation);
  form->addRow(QString::fromLatin1(kPidLabel), m_pPid);
  form->addRow(QStringLiteral("Unit"), m_pUnit);
  form->addRow(QStringLiteral(" Unit Metric"), m_pMetricUnit);
  // The float edits are placed in two runs so that Format sits between the colour lines and
  // Offset. The loops rely on kGaugeMin..kHighYellow and kOffset..kMultiplier being contiguous in
  // RealField.
  for (int i = kGaugeMin; i <= kHighYellow; ++i)
    form->addRow(QString::fromLatin1(kRealFields[i].label), m_reals[static_cast<size_t>(i)]);
  form->addRow(QString::fromLatin1(kFormatLabel), m_pFormat);
  for (int i = kOffset; i <= kMultiplier; ++i)
    form->addRow(QString::fromLatin1(kRealFields[i].label), m_reals[static_cast<size_t>(i)]);

  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(m_pNew);
  listButtons->addWidget(m_pDelete);
  auto* left = new QVBoxLayout;
  left->addWidget(m_pList, 1);
  left->addLayout(listButtons);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(form, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(buttons);

  connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
  connect(m_pNew, &QPushButton::clicked, this, &VParameterEditor::OnNew);
  connect(m_pDelete, &QPushButton::clicked, this, &VParameterEditor::OnDelete);
  connect(buttons, &QDialogButtonBox::accepted, this, &VParameterEditor::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &VParameterEditor::reject);
}

void VParameterEditor::OnInitDialog() {
  {
    // Blocked so that clearing and refilling the list does not call OnSelChange with items of the
    // old list.
    const QSignalBlocker blocker(m_pList);
    m_pList->clear();
    // Sorted once, then added in order. The sort is stable: definitions of one name keep the
    // catalogue's order, as inserting each after the names that sort with it would leave them.
    std::vector<std::pair<QString, VParameter*>> rows;
    rows.reserve(g_parameterList.GetCount());
    for (VParameter& p : g_parameterList) rows.emplace_back(Text(p.m_strName), &p);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return NameBefore(a.first, b.first); });
    for (const auto& [name, pDefinition] : rows) m_pList->addItem(NewItem(name, pDefinition));
  }
  // With an empty catalogue there is no item 0, so DefinitionOf returns null and ShowDefinition
  // disables and clears the form.
  SelectRow(0);
  ShowDefinition(DefinitionOf(m_pList->item(0)));
}

void VParameterEditor::OnSelChange() {
  VParameter* pSelected = DefinitionOf(m_pList->currentItem());
  // Reselecting the definition already shown takes nothing and shows nothing.
  if (pSelected == m_pCurrent) return;
  // A failing TakeEdits has already named the field in a message. The old row is put back through
  // SelectRow, under its signal blocker, so this handler does not run again.
  if (m_pCurrent && !TakeEdits()) {
    // The edits stay on the definition they show until they hold what it can take.
    SelectRow(m_pList->row(ItemOf(m_pCurrent)));
    return;
  }
  ShowDefinition(pSelected);
}

void VParameterEditor::OnNew() {
  // When an edit is refused, the form stays where it is and nothing is created.
  if (m_pCurrent && !TakeEdits()) return;
  auto created = std::make_unique<VParameter>();
  created->m_strName = "NEW GAUGE";
  created->m_strAbbreviation = "NEW";
  created->m_wPid = 0;
  created->m_strUnit.clear();
  created->m_strMetricUnit.clear();
  created->m_strFormat = "%.1f";
  created->m_fGaugeMin = created->m_fGaugeMax = 0.0f;
  created->m_fLowRed = created->m_fLowYellow = created->m_fHighRed = created->m_fHighYellow = 0.0f;
  created->m_fOffset = 0.0f;
  created->m_fMultiplier = 1.0f;
  // The catalogue takes the new definition and returns where it now lives; that address is what
  // its item stores.
  VParameter* pCreated = g_parameterList.AddTail(std::move(created));
  // The new item goes in after any items already named "NEW GAUGE". The row change is blocked and
  // never reaches OnSelChange, so the row is selected and shown directly.
  const int row = InsertSorted(pCreated);
  SelectRow(row);
  ShowDefinition(pCreated);
}

void VParameterEditor::OnDelete() {
  // The last definition stays: the catalogue is never empty.
  if (!m_pCurrent || m_pList->count() <= 1) return;
  // m_pCurrent is cleared first, so nothing after this point reaches the removed definition
  // through it.
  VParameter* pGone = m_pCurrent;
  m_pCurrent = nullptr;
  {
    // Taking the item moves the selection; the edits go with the definition.
    const QSignalBlocker blocker(m_pList);
    delete m_pList->takeItem(m_pList->row(ItemOf(pGone)));
  }
  // The definition leaves the catalogue only after its item is gone, so no item is left holding
  // its address.
  g_parameterList.Remove(pGone);
  // Whatever row was deleted, the selection restarts at the first row.
  SelectRow(0);
  ShowDefinition(DefinitionOf(m_pList->item(0)));
}

void VParameterEditor::accept() {
  // While an edit is refused, the dialog stays open.
  if (m_pCurrent && !TakeEdits()) return;
  QDialog::accept();
}

bool VParameterEditor::TakeEdits() {
  // The PID is checked first; when it is refused, TakeEdits returns before any float edit is read.
  const auto pid = TypedNumberEdit::TakeInteger(m_pPid, 0, kLargestPid, TypedNumber::Holder::Unsigned);
  if (!pid) return false;
  std::array<float, kRealCount> reals{};
  for (int i = 0; i < kRealCount; ++i) {
    const auto index = static_cast<size_t>(i);
    QLineEdit* edit = m_reals[index];
    const std::string typed = Text(edit);
    // An untouched edit keeps the definition's own float rather than its shown text read back. A
    // value with more digits than the shown text holds would otherwise be rounded just by moving
    // to another definition.
    if (typed == m_shownReals[index]) {
      reals[index] = m_pCurrent->*RealMember(static_cast<RealField>(i));
      continue;
    }
    const auto value = TypedNumber::Float(typed);
    if (!value) {
      TypedNumberEdit::Refuse(edit, TypedNumber::kNotANumber);
      return false;
    }
    // Only the multiplier has a check beyond being a number; the other floats take any value
    // TypedNumber::Float reads.
    if (i == kMultiplier && !EngineCorrections::IsUsableMultiplier(*value)) {
      TypedNumberEdit::Refuse(edit, TypedNumber::NotZero(kRealFields[i].label));
      return false;
    }
    reals[index] = *value;
  }
  // A format typed that the display cannot use would be kept and then ignored; one the definition
  // already had is left as it is.
  const std::string format = Text(m_pFormat);
  if (format != m_pCurrent->m_strFormat && !IsSafeValueFormat(format)) {
    TypedNumberEdit::Refuse(m_pFormat, std::string("Enter a format for ") + kFormatLabel +
                                           " that shows one number, such as " + kFallbackValueFormat + ".");
    return false;
  }

  // Every check has passed at this point, so all fields are written together.
  VParameter& p = *m_pCurrent;
  const std::string name = Text(m_pName);
  // Only the item's text changes and the item keeps its row. The list can therefore be out of
  // order until OnInitDialog refills it, which InsertSorted allows for.
  if (name != p.m_strName)
    if (QListWidgetItem* item = ItemOf(m_pCurrent)) item->setText(Text(name));
  p.m_strName = name;
  p.m_strAbbreviation = Text(m_pAbbreviation);
  p.m_wPid = static_cast<uint16_t>(*pid);
  p.m_strUnit = Text(m_pUnit);
  p.m_strMetricUnit = Text(m_pMetricUnit);
  p.m_strFormat = format;
  for (int i = 0; i < kRealCount; ++i) p.*RealMember(static_cast<RealField>(i)) = reals[static_cast<size_t>(i)];
  return true;
}

void VParameterEditor::ShowDefinition(VParameter* pDefinition) {
  // Set before anything else, so the next TakeEdits applies to this definition.
  m_pCurrent = pDefinition;
  EnableEdits(pDefinition != nullptr);
  // Delete stays disabled while only one item is left, matching the check in OnDelete.
  m_pDelete->setEnabled(pDefinition != nullptr && m_pList->count() > 1);
  if (!pDefinition) {
    for (QLineEdit* edit : {m_pName, m_pAbbreviation, m_pPid, m_pUnit, m_pMetricUnit, m_pFormat}) edit->clear();
    for (QLineEdit* edit : m_reals) edit->clear();
    // Drops the texts of the definition no longer shown.
    m_shownReals.fill({});
    return;
  }
  const VParameter& p = *pDefinition;
  m_pName->setText(Text(p.m_strName));
  m_pAbbreviation->setText(Text(p.m_strAbbreviation));
  m_pPid->setText(QString::number(p.m_wPid));
  m_pUnit->setText(Text(p.m_strUnit));
  m_pMetricUnit->setText(Text(p.m_strMetricUnit));
  m_pFormat->setText(Text(p.m_strFormat));
  for (int i = 0; i < kRealCount; ++i) {
    const auto index = static_cast<size_t>(i);
    // The text kept here is what TakeEdits later compares the edit against.
    m_shownReals[index] = TypedNumber::FloatText(p.*RealMember(static_cast<RealField>(i)));
    m_reals[index]->setText(Text(m_shownReals[index]));
  }
}

QListWidgetItem* VParameterEditor::ItemOf(const VParameter* pDefinition) const {
  // Linear search over every row for the item storing this address.
  const auto address = reinterpret_cast<quintptr>(pDefinition);
  for (int row = 0; row < m_pList->count(); ++row)
    if (m_pList->item(row)->data(Qt::UserRole).value<quintptr>() == address) return m_pList->item(row);
  return nullptr;
}

int VParameterEditor::InsertSorted(VParameter* pDefinition) {
  const QString name = Text(pDefinition->m_strName);
  // After the items whose names sort with it or before, found by halving: the list is in order
  // but for items renamed in place.
  int low = 0;
  int high = m_pList->count();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (NameBefore(name, m_pList->item(middle)->text()))
      high = middle;
    else
      low = middle + 1;
  }
  // Blocked so that an insert that shifts the current row does not call OnSelChange.
  const QSignalBlocker blocker(m_pList);
  m_pList->insertItem(low, NewItem(name, pDefinition));
  return low;
}

void VParameterEditor::SelectRow(int row) {
  const QSignalBlocker blocker(m_pList);
  m_pList->setCurrentRow(row);
}

void VParameterEditor::EnableEdits(bool enable) {
  for (QLineEdit* edit : {m_pName, m_pAbbreviation, m_pPid, m_pUnit, m_pMetricUnit, m_pFormat})
    edit->setEnabled(enable);
  for (QLineEdit* edit : m_reals) edit->setEnabled(enable);
}

// Maps each RealField to the VParameter member its edit shows, so TakeEdits and ShowDefinition can
// treat the eight floats as an array.
float VParameter::*VParameterEditor::RealMember(RealField field) {
  switch (field) {
    case kGaugeMin:
      return &VParameter::m_fGaugeMin;
    case kGaugeMax:
      return &VParameter::m_fGaugeMax;
    case kLowRed:
      return &VParameter::m_fLowRed;
    case kLowYellow:
      return &VParameter::m_fLowYellow;
    case kHighRed:
      return &VParameter::m_fHighRed;
    case kHighYellow:
      return &VParameter::m_fHighYellow;
    case kOffset:
      return &VParameter::m_fOffset;
    // kMultiplier and kRealCount both end at m_fMultiplier, so every enum value yields a member.
    case kMultiplier:
    case kRealCount:
      break;
  }
  return &VParameter::m_fMultiplier;
}
