/*
 * Builds the maintenance dialog from two lists, each paired with a plain-text actions box: the
 * scheduled items in a VMaintItemListBox and the completed services in a list sorted by text. Each
 * line holds a raw pointer to a record owned by m_items or m_history, so every handler that frees
 * a record first removes its line and clears the matching selection pointer. The selection
 * handlers set m_pSelItem and m_pSelInstance, which are what the buttons act on. m_bSettingActions
 * keeps the program's own fills of an actions box from being written back into a record. The file
 * is loaded in the constructor and saved by WriteFile, whichever of done or the destructor reaches
 * it first.
 */
#include "tools/ui/VMaintenanceDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "app/ui/kit/QtUserInterface.h"
#include "tools/MaintenanceText.h"
#include "tools/ui/VMaintInstanceDlg.h"
#include "tools/ui/VMaintItemDlg.h"
#include "tools/ui/VMaintItemListBox.h"

namespace {

// A completed line, ordered by its text without regard to case, holding its service.
class CompletedLine : public QListWidgetItem {
public:
  // The text is taken from LineText only here, so after its service changes a line must be removed
  // and added again for its text and place to follow, as OnCompletedEdit does.
  explicit CompletedLine(VMaintenanceInstance* pInstance)
      : QListWidgetItem(QString::fromStdString(pInstance->LineText()), nullptr, UserType), m_pInstance(pInstance) {}
  // The sorted list orders lines through this, so "oil" and "Oil" sort side by side; two equal
  // texts are neither less than the other.
  bool operator<(const QListWidgetItem& other) const override {
    return text().compare(other.text(), Qt::CaseInsensitive) < 0;
  }
  VMaintenanceInstance* m_pInstance;
};

// Shows a completed line's tab-separated fields at tab stops of 100 dialog units.
class TabStopDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The style draws the background, selection and focus of the line with its text emptied; the
  // text is then drawn field by field at the tab stops.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QString text = plain.text;
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (style) style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
    // A dialog unit across is a quarter of the font's average character width.
    const int tabStop = option.fontMetrics.averageCharWidth() * 100 / 4;
    const QStringList fields = text.split(QLatin1Char('\t'));
    painter->save();
    painter->setPen(option.palette.color(option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
    const QRect area = option.rect.adjusted(2, 0, -2, 0);
    for (int i = 0; i < fields.size(); ++i) {
      // Field i starts i tab stops in and runs to the area's right edge.
      const QRect field(area.left() + i * tabStop, area.top(), area.right() - (area.left() + i * tabStop) + 1,
                        area.height());
      // A field whose stop lies at or past the right edge gets no width and is skipped: with an
      // area 500 wide and stops of 200, field 2 is 100 wide and field 3 would be -100.
      if (field.width() > 0) painter->drawText(field, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fields[i]);
    }
    painter->restore();
  }
};

// Not auto-default, so a focused button of these never takes over the Enter key from the dialog.
QPushButton* Button(QWidget* parent, const char* text, const char* name) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

QPlainTextEdit* ActionsEdit(QWidget* parent, const char* name) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return edit;
}

// The box's text with its lines ended as the file ends them.
std::string BoxText(const QPlainTextEdit* edit) {
  std::string text;
  for (const QChar c : edit->toPlainText()) {
    if (c == QLatin1Char('\n'))
      text += "\r\n";
    else
      text += QString(c).toStdString();
  }
  return text;
}

}  // namespace

// Without a clock, the system time in seconds since 1970 from std::time is used.
VMaintenanceDlg::VMaintenanceDlg(Odometer odometer, QWidget* pParent, Clock clock, std::string path)
    : QDialog(pParent),
      m_odometer(std::move(odometer)),
      m_clock(clock ? std::move(clock) : Clock([] { return static_cast<int64_t>(std::time(nullptr)); })),
      m_strPath(std::move(path)) {
  setWindowTitle(QStringLiteral("Maintenance Tracking"));

  // The list reads the odometer through Miles each time it needs it, so colours follow the current
  // reading and an absent odometer function counts as never read.
  m_pItemList = new VMaintItemListBox(
      m_clock, [this] { return Miles(); }, this);
  m_pItemList->setObjectName(QStringLiteral("scheduled"));
  // At least as wide as its longest texts need.
  m_pItemList->setMinimumSize(std::max(m_pItemList->minimumWidth(), 560), 160);
  m_pItemActions = ActionsEdit(this, "scheduledActions");
  QPushButton* add = Button(this, "Add", "add");
  QPushButton* edit = Button(this, "Edit", "edit");
  QPushButton* remove = Button(this, "Delete", "delete");
  QPushButton* perform = Button(this, "Perform", "perform");

  m_pCompletedList = new QListWidget(this);
  m_pCompletedList->setObjectName(QStringLiteral("completed"));
  m_pCompletedList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pCompletedList->setItemDelegate(new TabStopDelegate(m_pCompletedList));
  // Sorting makes addItem place each CompletedLine by its operator<, without regard to case.
  m_pCompletedList->setSortingEnabled(true);
  // Every line is one line of text: the list lays out thousands without measuring each.
  m_pCompletedList->setUniformItemSizes(true);
  m_pCompletedList->setMinimumSize(560, 120);
  m_pInstanceActions = ActionsEdit(this, "completedActions");
  QPushButton* completedEdit = Button(this, "Edit", "completedEdit");
  QPushButton* completedRemove = Button(this, "Delete", "completedDelete");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Maintenance Items Scheduled"), this), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Actions"), this), 0, 1);
  layout->addWidget(m_pItemList, 1, 0);
  layout->addWidget(m_pItemActions, 1, 1);
  auto* itemButtons = new QHBoxLayout;
  for (QPushButton* button : {add, edit, remove, perform}) itemButtons->addWidget(button);
  itemButtons->addStretch(1);
  layout->addLayout(itemButtons, 2, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Maintenance Items Completed"), this), 3, 0);
  layout->addWidget(new QLabel(QStringLiteral("Actions"), this), 3, 1);
  layout->addWidget(m_pCompletedList, 4, 0);
  layout->addWidget(m_pInstanceActions, 4, 1);
  auto* completedButtons = new QHBoxLayout;
  for (QPushButton* button : {completedEdit, completedRemove}) completedButtons->addWidget(button);
  completedButtons->addStretch(1);
  layout->addLayout(completedButtons, 5, 0, 1, 2);
  layout->addWidget(buttons, 6, 0, 1, 2);

  connect(add, &QPushButton::clicked, this, &VMaintenanceDlg::OnAdd);
  connect(edit, &QPushButton::clicked, this, &VMaintenanceDlg::OnEdit);
  connect(remove, &QPushButton::clicked, this, &VMaintenanceDlg::OnDelete);
  connect(perform, &QPushButton::clicked, this, &VMaintenanceDlg::OnPerform);
  connect(completedEdit, &QPushButton::clicked, this, &VMaintenanceDlg::OnCompletedEdit);
  connect(completedRemove, &QPushButton::clicked, this, &VMaintenanceDlg::OnCompletedDelete);
  connect(m_pItemList, &QListWidget::itemSelectionChanged, this, &VMaintenanceDlg::OnItemSelected);
  connect(m_pCompletedList, &QListWidget::itemSelectionChanged, this, &VMaintenanceDlg::OnInstanceSelected);
  connect(m_pItemActions, &QPlainTextEdit::textChanged, this, &VMaintenanceDlg::OnItemActionsEdited);
  connect(m_pInstanceActions, &QPlainTextEdit::textChanged, this, &VMaintenanceDlg::OnInstanceActionsEdited);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  // Records are loaded before any line is added, because every line points into m_items or
  // m_history.
  MaintenanceFile::Load(m_strPath, m_items, m_history);
  for (const auto& item : m_items) m_pItemList->AddItem(item.get());
  for (const auto& instance : m_history) AddCompletedLine(instance.get());
  // Clearing the selection does not reset the pointers (the selection handlers return on an empty
  // selection), so they are nulled explicitly in case adding lines selected one.
  m_pItemList->clearSelection();
  m_pCompletedList->clearSelection();
  m_pSelItem = nullptr;
  m_pSelInstance = nullptr;
}

// Saves when the dialog is destroyed without done having been called; otherwise WriteFile returns
// at once.
VMaintenanceDlg::~VMaintenanceDlg() { WriteFile(); }

// No odometer function and an odometer never read both give no miles.
std::optional<double> VMaintenanceDlg::Miles() const { return m_odometer ? m_odometer() : std::nullopt; }

// OK, Escape and the close box all end through done, so the file is written before the dialog
// closes in each case.
void VMaintenanceDlg::done(int result) {
  WriteFile();
  QDialog::done(result);
}

// m_bWritten makes the save happen only once. Afterwards the order matters: the selection pointers
// and the lines, which hold raw pointers, go before the records they point to are freed.
void VMaintenanceDlg::WriteFile() {
  if (m_bWritten) return;
  m_bWritten = true;
  MaintenanceFile::Save(m_strPath, m_items, m_history);
  m_pSelItem = nullptr;
  m_pSelInstance = nullptr;
  m_pItemList->clear();
  m_pCompletedList->clear();
  m_items.clear();
  m_history.clear();
}

// ---------------------------------------------------------------------------------------------
// Selection and the actions boxes

void VMaintenanceDlg::OnItemSelected() {
  // An empty selection leaves m_pSelItem on the item last selected, so Edit, Perform and the
  // actions box still act on it.
  const QList<QListWidgetItem*> selected = m_pItemList->selectedItems();
  if (selected.isEmpty()) return;
  m_pSelItem = m_pItemList->ItemAt(m_pItemList->row(selected.front()));
  if (m_pSelItem) ShowActions(m_pItemActions, m_pSelItem->m_actions);
}

void VMaintenanceDlg::OnInstanceSelected() {
  const QList<QListWidgetItem*> selected = m_pCompletedList->selectedItems();
  if (selected.isEmpty()) return;
  // The line's own service: two lines of the same text are two services.
  m_pSelInstance = static_cast<CompletedLine*>(selected.front())->m_pInstance;
  ShowActions(m_pInstanceActions, m_pSelInstance->m_actions);
}

// The flag makes the textChanged handlers return while setPlainText fills the box, so showing a
// record never rewrites its actions.
void VMaintenanceDlg::ShowActions(QPlainTextEdit* edit, const std::vector<std::string>& actions) {
  m_bSettingActions = true;
  QString text = QString::fromStdString(MaintenanceText::JoinActions(actions));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  edit->setPlainText(text);
  m_bSettingActions = false;
}

// Each change in the box rebuilds the whole action list of the selected item from the box's full
// text.
void VMaintenanceDlg::OnItemActionsEdited() {
  if (m_bSettingActions || !m_pSelItem) return;
  m_pSelItem->m_actions = MaintenanceText::SplitActions(BoxText(m_pItemActions));
}

void VMaintenanceDlg::OnInstanceActionsEdited() {
  if (m_bSettingActions || !m_pSelInstance) return;
  m_pSelInstance->m_actions = MaintenanceText::SplitActions(BoxText(m_pInstanceActions));
}

// ---------------------------------------------------------------------------------------------
// Scheduled items

void VMaintenanceDlg::TakeFromItemDialog(VMaintenanceItem& item, const VMaintItemDlg& dialog) {
  // In time-only mode (1) the mileage interval is zeroed and the description kept; in the other
  // mode the description is cleared. ComputeDue runs last, after every field it may read has been
  // set.
  item.m_strName = dialog.m_strName;
  item.m_tLast = dialog.m_tLast;
  item.m_dLastMileage = dialog.m_dLastMileage;
  if (dialog.m_nMode == 1) {
    item.m_dMileageInterval = 0.0;
    item.m_tsInterval = VMaintenanceItem::MonthsToSeconds(dialog.m_nTimeOnlyMonths);
    item.m_bTimeOnly = true;
    item.m_strDescription = dialog.m_strDescription;
  } else {
    item.m_dMileageInterval = dialog.m_dMileageInterval;
    item.m_tsInterval = VMaintenanceItem::MonthsToSeconds(dialog.m_nMonths);
    item.m_bTimeOnly = false;
    item.m_strDescription.clear();
  }
  item.ComputeDue();
}

// Setting the current row alone does not reliably select it, so the line is also selected
// explicitly. A row with no line selects nothing.
void VMaintenanceDlg::SelectItemRow(int row) {
  m_pItemList->setCurrentRow(row);
  if (QListWidgetItem* line = m_pItemList->item(row)) line->setSelected(true);
}

// A null line, such as item(-1) when RowOf finds no line, is ignored. Blocking signals keeps the
// removal and clearSelection from firing the selection handlers, so no neighbouring line becomes
// the selected record.
void VMaintenanceDlg::RemoveLine(QListWidget* list, QListWidgetItem* line) {
  if (!line) return;
  const QSignalBlocker blocker(list);
  delete list->takeItem(list->row(line));
  list->clearSelection();
}

// The line is rebuilt because its place depends on the due time, which may have changed. Selecting
// it runs OnItemSelected, which refreshes the actions box.
void VMaintenanceDlg::ReplaceItemLine(VMaintenanceItem* pItem) {
  RemoveLine(m_pItemList, m_pItemList->item(m_pItemList->RowOf(pItem)));
  SelectItemRow(m_pItemList->AddItem(pItem));
}

// The defaults are the current time, the odometer's miles (or 0 with the dialog told the odometer
// is unread), 12 months and 12000 miles.
void VMaintenanceDlg::OnAdd() {
  VMaintItemDlg dialog(this);
  dialog.m_strName = "New Item";
  dialog.m_tLast = m_clock();
  const std::optional<double> miles = Miles();
  dialog.m_dLastMileage = miles.value_or(0.0);
  dialog.m_bOdometerUnread = !miles;
  dialog.m_nMode = 0;
  dialog.m_nMonths = 12;
  dialog.m_dMileageInterval = 12000;
  dialog.m_nTimeOnlyMonths = 12;
  dialog.UpdateData(false);
  if (RunModalDialog(dialog) != QDialog::Accepted) return;

  auto item = std::make_unique<VMaintenanceItem>();
  TakeFromItemDialog(*item, dialog);
  m_pSelItem = item.get();
  // The front of m_items is unrelated to the display, since the line's place comes from AddItem's
  // due order.
  m_items.push_front(std::move(item));
  SelectItemRow(m_pItemList->AddItem(m_pSelItem));
  ShowActions(m_pItemActions, {});
}

void VMaintenanceDlg::OnEdit() {
  if (!m_pSelItem) return;
  VMaintenanceItem& item = *m_pSelItem;
  VMaintItemDlg dialog(this);
  dialog.m_strName = item.m_strName;
  dialog.m_tLast = item.m_tLast;
  dialog.m_dLastMileage = item.m_dLastMileage;
  dialog.m_dMileageInterval = item.m_dMileageInterval;
  // A negative month count becomes 0 before the cast, so it cannot wrap to a huge unsigned value.
  // Both mode fields get the same value, so switching mode in the dialog keeps it.
  dialog.m_nMonths = static_cast<unsigned>(std::max(item.Months(), 0));
  dialog.m_nTimeOnlyMonths = dialog.m_nMonths;
  dialog.m_nMode = item.m_bTimeOnly ? 1 : 0;
  dialog.m_strDescription = item.m_strDescription;
  dialog.UpdateData(false);
  if (RunModalDialog(dialog) != QDialog::Accepted) return;
  TakeFromItemDialog(item, dialog);
  ReplaceItemLine(&item);
}

// The pointer is nulled and the line removed before the record is freed, so nothing is left
// pointing at freed memory.
void VMaintenanceDlg::OnDelete() {
  if (!m_pSelItem) return;
  VMaintenanceItem* pItem = m_pSelItem;
  m_pSelItem = nullptr;
  RemoveLine(m_pItemList, m_pItemList->item(m_pItemList->RowOf(pItem)));
  ShowActions(m_pItemActions, {});
  m_items.remove_if([pItem](const std::unique_ptr<VMaintenanceItem>& item) { return item.get() == pItem; });
}

// Cancel in the miles dialog returns before any change, so no service is recorded.
void VMaintenanceDlg::OnPerform() {
  if (!m_pSelItem) return;
  VMaintenanceItem& item = *m_pSelItem;
  const int64_t now = m_clock();
  std::optional<double> miles = Miles();
  if (!miles) {
    // No reading to record the service at: its miles come from the user, or it waits.
    VMaintInstanceDlg dialog(this);
    dialog.m_tDone = now;
    dialog.m_bOdometerUnread = true;
    dialog.UpdateData(false);
    if (RunModalDialog(dialog) != QDialog::Accepted) return;
    miles = dialog.m_dDoneMileage;
  }
  // The service is recorded before the instance is copied from the item, so the history entry
  // reflects the item after its service. The item's line then moves to its new due place.
  item.RecordService(now, *miles);
  ReplaceItemLine(&item);

  m_history.push_back(std::make_unique<VMaintenanceInstance>(item));
  m_pSelInstance = m_history.back().get();
  QListWidgetItem* line = AddCompletedLine(m_pSelInstance);
  m_pCompletedList->setCurrentItem(line);
  line->setSelected(true);
  ShowActions(m_pInstanceActions, m_pSelInstance->m_actions);
}

// ---------------------------------------------------------------------------------------------
// Completed services

QListWidgetItem* VMaintenanceDlg::AddCompletedLine(VMaintenanceInstance* pInstance) {
  auto* line = new CompletedLine(pInstance);
  m_pCompletedList->addItem(line);
  return line;
}

// Lines are matched by pointer, not by text, because two services can share a text; a linear scan
// returns null when no line shows the service.
QListWidgetItem* VMaintenanceDlg::CompletedLineOf(const VMaintenanceInstance* pInstance) const {
  for (int row = 0; row < m_pCompletedList->count(); ++row) {
    auto* line = static_cast<CompletedLine*>(m_pCompletedList->item(row));
    if (line->m_pInstance == pInstance) return line;
  }
  return nullptr;
}

// Only the date and miles change here, and the actions box is left as it is; the line is rebuilt
// so that its text and sorted place follow the new values.
void VMaintenanceDlg::OnCompletedEdit() {
  if (!m_pSelInstance) return;
  VMaintenanceInstance& instance = *m_pSelInstance;
  VMaintInstanceDlg dialog(this);
  dialog.m_tDone = instance.m_tDone;
  dialog.m_dDoneMileage = instance.m_dDoneMileage;
  dialog.UpdateData(false);
  if (RunModalDialog(dialog) != QDialog::Accepted) return;
  instance.m_tDone = dialog.m_tDone;
  instance.m_dDoneMileage = dialog.m_dDoneMileage;
  RemoveLine(m_pCompletedList, CompletedLineOf(&instance));
  QListWidgetItem* line = AddCompletedLine(&instance);
  m_pCompletedList->setCurrentItem(line);
  line->setSelected(true);
}

// As with OnDelete, the selection and the line are cleared before the record leaves m_history.
void VMaintenanceDlg::OnCompletedDelete() {
  if (!m_pSelInstance) return;
  VMaintenanceInstance* pInstance = m_pSelInstance;
  m_pSelInstance = nullptr;
  RemoveLine(m_pCompletedList, CompletedLineOf(pInstance));
  ShowActions(m_pInstanceActions, {});
  m_history.remove_if(
      [pInstance](const std::unique_ptr<VMaintenanceInstance>& instance) { return instance.get() == pInstance; });
}
