/*
 * Builds a fixed table of TireLayout::kAxles rows by kPositions columns, each cell an editable
 * item that can never be selected. Cells are read and written by (axle, position). CommitEdit
 * pushes text still in an open cell editor into its item, so a reader called mid-edit sees what
 * was typed.
 */
#include "tools/ui/VTireLayoutGrid.h"

#include <QHeaderView>
#include <QLineEdit>

#include "tools/TireLayout.h"

VTireLayoutGrid::VTireLayoutGrid(QWidget* pParent) : QTableWidget(TireLayout::kAxles, TireLayout::kPositions, pParent) {
  QStringList positions;
  for (const char* heading : TireLayout::kPositionHeadings) positions << QString::fromLatin1(heading);
  setHorizontalHeaderLabels(positions);
  QStringList axles;
  for (int axle = 1; axle <= TireLayout::kAxles; ++axle) axles << QStringLiteral("AXLE %1").arg(axle);
  setVerticalHeaderLabels(axles);
  for (int axle = 0; axle < TireLayout::kAxles; ++axle)
    for (int position = 0; position < TireLayout::kPositions; ++position) {
      auto* pItem = new QTableWidgetItem;
      // Without ItemIsSelectable, and with NoSelection below, no cell is ever selected.
      pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
      pItem->setTextAlignment(Qt::AlignCenter);
      setItem(axle, position, pItem);
    }
  setSelectionMode(QAbstractItemView::NoSelection);
  // AnyKeyPressed lets typing start editing a cell at once; a double click opens the editor too.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

std::string VTireLayoutGrid::CellText(int axle, int position) const {
  const QTableWidgetItem* pItem = item(axle, position);
  return pItem ? pItem->text().toStdString() : std::string();
}

void VTireLayoutGrid::SetCellText(int axle, int position, const std::string& text) {
  // Coordinates outside the grid have no item, so the text is silently dropped.
  if (QTableWidgetItem* pItem = item(axle, position)) pItem->setText(QString::fromStdString(text));
}

void VTireLayoutGrid::CommitEdit() {
  // With no editor open there is nothing pending to commit.
  if (state() != QAbstractItemView::EditingState) return;
  // The open editor lives in the viewport; one closed before may linger there hidden.
  for (QLineEdit* pEditor : viewport()->findChildren<QLineEdit*>()) {
    if (!pEditor->isVisible()) continue;
    commitData(pEditor);
    // NoHint closes the editor without moving on to another cell.
    closeEditor(pEditor, QAbstractItemDelegate::NoHint);
    return;
  }
}
