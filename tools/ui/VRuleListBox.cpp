/*
 * A QListWidget whose items each hold three custom roles: an opaque rule pointer, a left text and
 * a right text. A local delegate draws the two texts in the two halves of a fixed-height line.
 * Subclasses add lines with InsertLine and read the pointer back with RuleAt. Every row accessor
 * returns an empty or null result for a row that has no item.
 */
#include "tools/ui/VRuleListBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include "vehicle/catalog/VParameterList.h"

namespace {

// Roles from Qt::UserRole upward keep the pointer and the two texts apart from the display text.
constexpr int kRuleRole = Qt::UserRole;
constexpr int kLeftRole = Qt::UserRole + 1;
constexpr int kRightRole = Qt::UserRole + 2;

class RuleLineDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    const bool bSelected = (option.state & QStyle::State_Selected) != 0;
    pPainter->save();
    pPainter->fillRect(r, bSelected ? QColor(191, 191, 191) : QColor(Qt::white));
    pPainter->setPen(Qt::black);
    pPainter->setFont(option.font);
    // Example: a rect at x 0 that is 300 wide gives a middle of 150, so each half is 150 pixels
    // wide, the right one ending at r.right() + 1 = 300.
    const int nMiddle = r.left() + r.width() / 2;
    // Plain text: no mnemonic, so '&' shows as it stands.
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    pPainter->drawText(QRect(r.left(), r.top(), nMiddle - r.left(), r.height()), flags,
                       index.data(kLeftRole).toString());
    pPainter->drawText(QRect(nMiddle, r.top(), r.right() + 1 - nMiddle, r.height()), flags,
                       index.data(kRightRole).toString());
    if (bSelected) {
      pPainter->setBrush(Qt::NoBrush);
      // Shrinking by one pixel keeps the one-pixel frame's right and bottom edges inside the
      // item's rect.
      pPainter->drawRect(r.adjusted(0, 0, -1, -1));
    }
    pPainter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // Every line is kItemHeight tall whatever the font; setUniformItemSizes lets the view rely on
    // that single size.
    return QSize(option.rect.width(), VRuleListBox::kItemHeight);
  }
};

}  // namespace

VRuleListBox::VRuleListBox(QWidget* pParent) : QListWidget(pParent) {
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setItemDelegate(new RuleLineDelegate(this));
}

int VRuleListBox::InsertLine(int nRow, void* pRule, const QString& left, const QString& right) {
  auto* pItem = new QListWidgetItem;
  // The pointer is stored as an integer; the list never owns, copies or deletes the rule it points
  // to.
  pItem->setData(kRuleRole, QVariant::fromValue(reinterpret_cast<quintptr>(pRule)));
  pItem->setData(kLeftRole, left);
  pItem->setData(kRightRole, right);
  // The display role holds both texts joined by a space for anything that reads it; the delegate
  // draws only the two separate roles.
  pItem->setData(Qt::DisplayRole, left + QLatin1Char(' ') + right);
  insertItem(nRow, pItem);
  return nRow;
}

void* VRuleListBox::RuleAt(int nRow) const {
  const QListWidgetItem* pItem = item(nRow);
  return pItem ? reinterpret_cast<void*>(pItem->data(kRuleRole).value<quintptr>()) : nullptr;
}

QString VRuleListBox::LeftText(int nRow) const {
  const QListWidgetItem* pItem = item(nRow);
  return pItem ? pItem->data(kLeftRole).toString() : QString();
}

QString VRuleListBox::RightText(int nRow) const {
  const QListWidgetItem* pItem = item(nRow);
  return pItem ? pItem->data(kRightRole).toString() : QString();
}

// takeItem returns null for a row out of range, and deleting null does nothing.
void VRuleListBox::DeleteLine(int nRow) { delete takeItem(nRow); }

int VRuleListBox::SelectedRow() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

void VRuleListBox::SelectRow(int nRow) {
  // An out-of-range row also clears the current item, so SelectedRow then returns -1.
  if (nRow < 0 || nRow >= count()) {
    clearSelection();
    setCurrentItem(nullptr);
    return;
  }
  setCurrentRow(nRow);
  item(nRow)->setSelected(true);
}

QString VRuleListBox::ParameterName(uint16_t wPid) {
  const VParameter* pDefinition = FindParameter(wPid);
  return pDefinition ? QString::fromStdString(pDefinition->m_strName) : QString();
}
