/*
 * A list of every parameter name, filled once in ParameterChoice's order. Its selection is kept in
 * step with one PID (single mode) or a list of PIDs (multiple mode). SetPid and SetPids select
 * items by finding each definition and matching its name. Changes made by the user come back
 * through OnSelectionChanged, which turns the selected names into PIDs. m_bFilling marks selection
 * changes made by the code itself, so they do not write back into m_wPid or m_pids.
 */
#include "app/ui/kit/VParameterListBox.h"

#include <QItemSelectionModel>
#include <algorithm>
#include <string>

#include "vehicle/catalog/ParameterChoice.h"
#include "vehicle/catalog/VParameterList.h"

VParameterListBox::VParameterListBox(Mode mode, QWidget* pParent) : QListWidget(pParent), m_mode(mode) {
  setSelectionMode(mode == Mode::Single ? QAbstractItemView::SingleSelection : QAbstractItemView::MultiSelection);
  // The names are ordered once, without regard to case; Qt's own sorting would put capitals first.
  setSortingEnabled(false);
  Fill();
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &VParameterListBox::OnSelectionChanged);
}

void VParameterListBox::Fill() {
  m_bFilling = true;
  clear();
  for (const std::string& name : ParameterChoice::SortedParameterNames()) addItem(QString::fromStdString(name));
  m_bFilling = false;
}

QListWidgetItem* VParameterListBox::ItemNamed(const QString& name) const {
  // A linear search by text; when two items share a name, the first one wins.
  for (int i = 0; i < count(); ++i)
    if (item(i)->text() == name) return item(i);
  return nullptr;
}

void VParameterListBox::SetPid(uint16_t wPid) {
  m_bFilling = true;
  m_wPid = wPid;
  clearSelection();
  // An unknown PID, or a name with no item, leaves nothing selected, while m_wPid still takes the
  // new value.
  if (const VParameter* parameter = FindParameter(wPid))
    if (QListWidgetItem* pItem = ItemNamed(QString::fromStdString(parameter->m_strName))) {
      setCurrentItem(pItem);
      pItem->setSelected(true);
    }
  m_bFilling = false;
}

void VParameterListBox::SetPids(const std::vector<uint16_t>& pids) {
  m_bFilling = true;
  // At most kMaxParameters PIDs are kept; any beyond that are dropped from the end.
  m_pids.assign(pids.begin(), pids.begin() + static_cast<std::ptrdiff_t>(
                                                 std::min(pids.size(), size_t{ParameterChoice::kMaxParameters})));
  clearSelection();
  // Each item whose definition has one of the PIDs.
  for (const VParameter& parameter : g_parameterList) {
    // A PID shared by several definitions selects every matching item.
    if (std::find(m_pids.begin(), m_pids.end(), parameter.m_wPid) == m_pids.end()) continue;
    if (QListWidgetItem* pItem = ItemNamed(QString::fromStdString(parameter.m_strName))) pItem->setSelected(true);
  }
  m_bFilling = false;
}

void VParameterListBox::OnSelectionChanged(const QItemSelection& selected, const QItemSelection& /*deselected*/) {
  if (m_bFilling) return;
  if (m_mode == Mode::Single) {
    const QList<QListWidgetItem*> items = selectedItems();
    // A change that only deselects leaves m_wPid as it was, so the last PID chosen stays.
    if (!items.isEmpty()) ParameterChoice::PidOfName(items.front()->text().toStdString(), m_wPid);
    return;
  }
  std::vector<std::string> names;
  for (int i = 0; i < count(); ++i)
    if (item(i)->isSelected()) names.push_back(item(i)->text().toStdString());
  // For example, with the limit already reached, selecting one more item gives one name too many;
  // the new item is deselected and the names left are read again.
  if (names.size() > static_cast<size_t>(ParameterChoice::kMaxParameters)) {
    // Refused: the items just selected go again (which calls this once more).
    m_bFilling = true;
    // m_bFilling makes the nested call return at once, so the re-read below happens here instead.
    for (const QModelIndex& index : selected.indexes()) selectionModel()->select(index, QItemSelectionModel::Deselect);
    m_bFilling = false;
    names.clear();
    for (int i = 0; i < count(); ++i)
      if (item(i)->isSelected()) names.push_back(item(i)->text().toStdString());
    // Rebuilt from the items still selected, then the owner is told through SelectionRefused.
    m_pids = ParameterChoice::PidsOfNames(names);
    emit SelectionRefused();
    return;
  }
  m_pids = ParameterChoice::PidsOfNames(names);
}
