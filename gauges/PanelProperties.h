#pragma once
// The rules that the panels' properties dialogs share, without the dialogs: the alignment radios'
// index, and the parameter list (names in case-insensitive alphabetical order, the single choice,
// the multiple choice of at most 99 parameters in the order of the names).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PanelProperties {
public:
  // A multiple selection keeps at most this many parameters.
  static constexpr int kMaxParameters = 99;

  // Text alignment (Format, Font-Format): 0 left, 1 centre, 2 right. The radios' index for an
  // alignment: 2 when its bit 1 is set, else its bit 0.
  static int AlignmentToIndex(int nAlignment);
  // The alignment after the dialog: the index when it is 0, 1 or 2, else (no radio chosen) the
  // alignment as it was.
  static int AlignmentFromIndex(int nIndex, int nAlignment);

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
