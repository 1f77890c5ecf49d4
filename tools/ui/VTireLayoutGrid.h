#pragma once
// The tire status dialog's layout grid: five axles of four tire positions, a text cell each, with
// the position headings ("LF OS", "LF IS", "RT IS", "RT OS") as its header row and "AXLE 1" to
// "AXLE 5" as its header column, outside the cells. Every cell is made when the grid is; cells
// are edited in place and none is ever selected.

#include <QTableWidget>
#include <string>

class VTireLayoutGrid : public QTableWidget {
  Q_OBJECT

public:
  explicit VTireLayoutGrid(QWidget* pParent = nullptr);

  // The text of the cell at an axle (0 to 4) and position (0 to 3); "" outside the grid.
  std::string CellText(int axle, int position) const;
  void SetCellText(int axle, int position, const std::string& text);
  // A value being typed into a cell goes into the cell now.
  void CommitEdit();
};
