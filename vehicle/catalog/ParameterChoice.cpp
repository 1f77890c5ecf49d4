/*
 * Orders the catalogue's names without regard to case and turns chosen names back into PIDs by
 * looking each one up in g_parameterList through FindParameterByName. SortedParameterNames copies
 * the names and sorts them with NameLess, and both PID lookups take the first definition whose
 * name matches exactly.
 */
#include "vehicle/catalog/ParameterChoice.h"

#include <algorithm>

#include "vehicle/catalog/VParameterList.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Compares byte by byte after lowering ASCII capitals only. On a tie, the shorter name comes
// first, and names that differ only in case fall back to plain comparison, so "ABC" comes before
// "abc" because 'A' (65) is less than 'a' (97).
bool ParameterChoice::NameLess(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto la = static_cast<unsigned char>(Lower(a[i]));
    const auto lb = static_cast<unsigned char>(Lower(b[i]));
    if (la != lb) return la < lb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

std::vector<std::string> ParameterChoice::SortedParameterNames() {
  std::vector<std::string> names;
  names.reserve(g_parameterList.GetCount());
  for (const VParameter& parameter : g_parameterList) names.push_back(parameter.m_strName);
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return NameLess(a, b); });
  return names;
}

bool ParameterChoice::PidOfName(std::string_view name, uint16_t& wPid) {
  const VParameter* parameter = FindParameterByName(name);
  if (!parameter) return false;
  wPid = parameter->m_wPid;
  return true;
}

std::vector<uint16_t> ParameterChoice::PidsOfNames(const std::vector<std::string>& selectedNames) {
  std::vector<uint16_t> pids;
  for (const std::string& name : selectedNames) {
    // The cap counts PIDs found, so a name without a definition does not use up one of the 99
    // places.
    if (pids.size() >= static_cast<size_t>(kMaxParameters)) break;
    if (const VParameter* parameter = FindParameterByName(name)) pids.push_back(parameter->m_wPid);
  }
  return pids;
}
