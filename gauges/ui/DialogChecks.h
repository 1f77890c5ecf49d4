#pragma once
// The check boxes of a properties dialog with the bool settings they stand for, exchanged in one
// go: each value from its box when saving, each box from its value when loading, in the order
// given.

#include <QCheckBox>
#include <initializer_list>
#include <vector>

class DialogChecks {
public:
  struct Check {
    QCheckBox* pCheck;
    bool* pValue;
  };

  DialogChecks(std::initializer_list<Check> checks) : m_checks(checks) {}

  void Save() const {
    for (const Check& c : m_checks) *c.pValue = c.pCheck->isChecked();
  }
  void Load() const {
    for (const Check& c : m_checks) c.pCheck->setChecked(*c.pValue);
  }

private:
  std::vector<Check> m_checks;
};
