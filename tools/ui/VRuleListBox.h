#pragma once
// The owner-drawn list of the Audible Alarms and Messages dialogs: one line of 20 pixels per rule,
// split at its middle: the parameter's Name on the left, the rule's own text on the right (the
// sound file for an alarm, the text for a message), both at the top of their half, in black on
// white, or on light grey with a black frame when selected. Texts are drawn as they stand ('&'
// included). Each line holds its rule; the list never sorts by itself: VAlarmListBox and
// VMessageListBox put each line in its place.

#include <QListWidget>
#include <QString>

class VRuleListBox : public QListWidget {
  Q_OBJECT

public:
  static constexpr int kItemHeight = 20;

  explicit VRuleListBox(QWidget* pParent = nullptr);

  // The left and right texts of a line, as drawn.
  QString LeftText(int nRow) const;
  QString RightText(int nRow) const;
  // Removes a line (never its rule).
  void DeleteLine(int nRow);
  // The selected line; -1 when none is.
  int SelectedRow() const;
  // Selects a line (-1: none).
  void SelectRow(int nRow);

protected:
  // Inserts a line at nRow for a rule; returns nRow.
  int InsertLine(int nRow, void* pRule, const QString& left, const QString& right);
  void* RuleAt(int nRow) const;
  // The Name of the parameter with PID wPid; empty when the catalogue has none.
  static QString ParameterName(uint16_t wPid);
};
