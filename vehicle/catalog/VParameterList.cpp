/*
 * Owns the definitions through unique_ptr in a vector. The lookups walk g_parameterList in order
 * and return the first match.
 */
#include "vehicle/catalog/VParameterList.h"

#include <algorithm>

VParameterList g_parameterList;

VParameter* VParameterList::AddTail(std::unique_ptr<VParameter> parameter) {
  m_items.push_back(std::move(parameter));
  // The pointer stays valid while the definition is in the list, because a vector reallocation
  // moves only the unique_ptrs, not the definitions.
  return m_items.back().get();
}

void VParameterList::RemoveAll() { m_items.clear(); }

// Matches by address, not by PID or name, and erases only the first such entry.
bool VParameterList::Remove(const VParameter* parameter) {
  const auto it = std::find_if(m_items.begin(), m_items.end(),
                               [parameter](const std::unique_ptr<VParameter>& p) { return p.get() == parameter; });
  if (it == m_items.end()) return false;
  m_items.erase(it);
  return true;
}

VParameter* FindParameter(uint16_t number) {
  for (VParameter& p : g_parameterList)
    if (p.m_wPid == number) return &p;
  return nullptr;
}

VParameter* FindParameterByName(std::string_view name) {
  for (VParameter& p : g_parameterList)
    if (p.m_strName == name) return &p;
  return nullptr;
}

bool ParameterExists(uint16_t number) { return FindParameter(number) != nullptr; }
