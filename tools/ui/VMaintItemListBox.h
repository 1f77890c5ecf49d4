#pragma once
// The scheduled maintenance items, one line each from the earliest due to the latest: the name
// in the left third, the interval in the middle third, and in the right third a box in the item's
// urgency colour with "DUE:" at its top, followed by the due date (and due mileage). The list does
// not own the items; each line holds a pointer to its item. Lines are 20 pixels high. The list is
// never narrower than lets the longest interval and due texts (seven-digit mileages) fit.

#include <QListWidget>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>

class QPainter;
class VMaintenanceItem;

class VMaintItemListBox : public QListWidget {
  Q_OBJECT

public:
  static constexpr int kLineHeight = 20;

  // now and odometer give the time (seconds since 1970) and the miles the colours are judged at;
  // no miles while the odometer has never been read, and then the colours go by the dates alone.
  VMaintItemListBox(std::function<int64_t()> now, std::function<std::optional<double>()> odometer,
                    QWidget* pParent = nullptr);

  // Adds a line for item before the first line whose item is due at or after it (at the end when
  // none is); returns its row.
  int AddItem(VMaintenanceItem* pItem);
  // The item of a row; null for a row that does not exist.
  VMaintenanceItem* ItemAt(int row) const;
  // The row of an item; -1 when no line shows it.
  int RowOf(const VMaintenanceItem* pItem) const;

  // Draws one line into rect.
  void DrawItem(QPainter& painter, const QRect& rect, const VMaintenanceItem* pItem, bool selected) const;

  // Where a line's parts go: the width in thirds, the right one a box of a fifth of it and the due
  // text after the box.
  struct LineParts {
    QRect name;
    QRect interval;
    QRect box;
    QRect dueText;
  };
  static LineParts PartsOf(const QRect& line);

private:
  // The narrowest list whose lines show the longest interval and due texts whole.
  static int WidthForTexts(const QListWidget& list);

  std::function<int64_t()> m_now;
  std::function<std::optional<double>()> m_odometer;
};
