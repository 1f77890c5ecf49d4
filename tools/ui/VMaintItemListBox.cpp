/*
 * A single-selection list of maintenance items, each row keeping only the address of its
 * VMaintenanceItem in Qt::UserRole, so the items must outlive their rows. AddItem keeps rows
 * sorted by m_tDue. A delegate paints every row through DrawItem, which splits it with PartsOf
 * into name, interval and due thirds and colours a box by the item's status. The current time and
 * odometer come from the two functions given to the constructor and are asked again at each paint.
 */
#include "tools/ui/VMaintItemListBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include "app/ui/kit/ColorRefQt.h"
#include "tools/VMaintenanceItem.h"

namespace {

// Draws every line through the list box.
class ItemLineDelegate : public QStyledItemDelegate {
public:
  explicit ItemLineDelegate(VMaintItemListBox* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // save and restore keep DrawItem's pen and brush from leaking into the view's later painting.
    painter->save();
    // ItemAt can give null for a row with no line; DrawItem then draws nothing.
    m_pList->DrawItem(*painter, option.rect, m_pList->ItemAt(index.row()),
                      option.state.testFlag(QStyle::State_Selected));
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& /*index*/) const override {
    // Every line has the fixed kLineHeight, matching the uniform item sizes set on the list.
    return {option.rect.width(), VMaintItemListBox::kLineHeight};
  }

private:
  VMaintItemListBox* m_pList;
};

}  // namespace

VMaintItemListBox::VMaintItemListBox(std::function<int64_t()> now, std::function<std::optional<double>()> odometer,
                                     QWidget* pParent)
    : QListWidget(pParent), m_now(std::move(now)), m_odometer(std::move(odometer)) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Sorting stays off because AddItem picks each row by due time itself, and Qt's sorting by text
  // would undo that.
  setSortingEnabled(false);
  setUniformItemSizes(true);
  setItemDelegate(new ItemLineDelegate(this));
  // The minimum width is measured once, with the font the list has at construction.
  setMinimumWidth(WidthForTexts(*this));
}

int VMaintItemListBox::WidthForTexts(const QListWidget& list) {
  const QFontMetrics metrics(list.font());
  // The widest the middle and right thirds show, with a pixel to spare at each end.
  const int interval = metrics.horizontalAdvance(QStringLiteral("000 Months, 0000000 Miles")) + 2;
  const int due = metrics.horizontalAdvance(QStringLiteral("00/00/0000  0000000 Miles")) + 2;
  int third = interval;
  while (PartsOf(QRect(0, 0, 3 * third, kLineHeight)).dueText.width() < due) ++third;
  const int scrollBar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
  // Both frame sides and a vertical scroll bar are added, so the thirds keep their width when the
  // list scrolls.
  return 3 * third + 2 * list.frameWidth() + scrollBar;
}

int VMaintItemListBox::AddItem(VMaintenanceItem* pItem) {
  // The lines run by due time (a line is taken out before its item's due time changes): the first
  // line due at or after the item is found by halving.
  int row = 0;
  int end = count();
  while (row < end) {
    const int middle = row + (end - row) / 2;
    // This is a lower bound: the new item lands before any with an equal due time. For dues 10,
    // 20, 20, 30 and a new 20, end falls to 2 then 1, and row rises to 1.
    if (ItemAt(middle)->m_tDue < pItem->m_tDue)
      row = middle + 1;
    else
      end = middle;
  }
  auto* line = new QListWidgetItem;
  // The address is stored as an integer; the line does not own the item.
  line->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pItem)));
  line->setSizeHint(QSize(0, kLineHeight));
  insertItem(row, line);
  return row;
}

VMaintenanceItem* VMaintItemListBox::ItemAt(int row) const {
  const QListWidgetItem* line = item(row);
  // A row past the end has no line and gives null.
  return line ? reinterpret_cast<VMaintenanceItem*>(line->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

int VMaintItemListBox::RowOf(const VMaintenanceItem* pItem) const {
  // The search is linear because rows are ordered by due time, not by address. It returns -1 when
  // the item has no line.
  for (int row = 0; row < count(); ++row)
    if (ItemAt(row) == pItem) return row;
  return -1;
}

VMaintItemListBox::LineParts VMaintItemListBox::PartsOf(const QRect& line) {
  // Thirds are integer, and the middle part runs up to the right third, so it takes the remainder.
  // For width 302 at left 0: name 0 to 100, interval 100 to 202, box at 202 with width 20, due
  // text at 222 with width 80.
  const int third = line.width() / 3;
  const int left = line.left();
  const int right = line.left() + line.width();
  const int top = line.top();
  const int height = line.height();
  const QRect due(right - third, top, third, height);
  const int boxWidth = due.width() / 5;
  return {QRect(left, top, third, height), QRect(left + third, top, (right - third) - (left + third), height),
          QRect(due.left(), top, boxWidth, height), QRect(due.left() + boxWidth, top, due.width() - boxWidth, height)};
}

void VMaintItemListBox::DrawItem(QPainter& painter, const QRect& rect, const VMaintenanceItem* pItem,
                                 bool selected) const {
  if (!pItem) return;
  // Gray marks the selection; other lines are white.
  painter.fillRect(rect, selected ? QColor(191, 191, 191) : QColor(Qt::white));

  const LineParts parts = PartsOf(rect);
  const QRect& box = parts.box;

  // Without a clock the item is judged at time 0; without an odometer function it is judged with
  // no reading.
  const int64_t now = m_now ? m_now() : 0;
  const std::optional<double> miles = m_odometer ? m_odometer() : std::nullopt;
  painter.fillRect(box, ColorRefToQColor(ColorRef(pItem->StatusColor(now, miles))));

  // Text uses the palette's active text colour even when the list is inactive.
  painter.setPen(palette().color(QPalette::Active, QPalette::Text));
  const int flags = Qt::AlignTop | Qt::TextSingleLine;
  painter.drawText(parts.name, flags | Qt::AlignLeft, QString::fromStdString(pItem->m_strName));
  painter.drawText(parts.interval, flags | Qt::AlignLeft, QString::fromStdString(pItem->IntervalText()));
  painter.drawText(box, flags | Qt::AlignHCenter, QStringLiteral("DUE:"));
  painter.drawText(parts.dueText, flags | Qt::AlignLeft, QString::fromStdString(pItem->DueText()));

  if (selected) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // adjusted(0, 0, -1, -1) keeps the one-pixel outline's right and bottom edges inside the
    // line's rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}
