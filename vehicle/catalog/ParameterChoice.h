#pragma once
// Choosing parameters of the catalogue by name, as the parameter lists of the properties dialogs
// do: the names in case-insensitive alphabetical order, the single choice, and the multiple choice
// of at most 99 parameters in the order of the names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ParameterChoice {
public:
  // A multiple selection keeps at most this many parameters.
  static constexpr int kMaxParameters = 99;

  // Name order of the parameter lists: letters compared without regard to case ("Acceleration"
  // before "ATC Status"); names that differ only in case keep a fixed order.
  static bool NameLess(std::string_view a, std::string_view b);
  // The Names of g_parameterList's definitions, each once for each definition, in name order.
  static std::vector<std::string> SortedParameterNames();

  // Single choice: the PID of the first definition whose Name is name (exact, case-sensitive);
  // none when no definition has it.
  static bool PidOfName(std::string_view name, uint16_t& wPid);
  // Multiple choice: the PIDs of the selected names (given in list order), each looked up by its
  // exact Name; names without a definition are skipped, and only the first kMaxParameters count.
  static std::vector<uint16_t> PidsOfNames(const std::vector<std::string>& selectedNames);
};
