#include "tools/MaintenanceFile.h"

#include <optional>

#include "platform/AtomicFile.h"
#include "platform/FileLoad.h"
#include "platform/NumberText.h"
#include "platform/UserInterface.h"
#include "tools/MaintenanceText.h"

namespace {

constexpr const char* kLoadCaption = "Tyrna Load Error";

// The lines of the file, one at a time.
class LineReader {
public:
  explicit LineReader(std::string_view bytes) : m_bytes(bytes) {}

  // The next line: its bytes up to and including an LF (or to the end), keeping only the bytes
  // 16 to 127. None when the file has ended.
  std::optional<std::string> Next() {
    if (m_at >= m_bytes.size()) return std::nullopt;
    std::string line;
    while (m_at < m_bytes.size()) {
      const auto byte = static_cast<unsigned char>(m_bytes[m_at++]);
      if (byte >= 16 && byte <= 127) line += static_cast<char>(byte);
      if (byte == '\n') break;
    }
    return line;
  }

private:
  std::string_view m_bytes;
  size_t m_at = 0;
};

// A line split at the first sep: the part before it without one blank at its end, the part after
// it without one blank at its start. None for a line without sep.
struct Split {
  std::string before;
  std::string after;
};
std::optional<Split> SplitAt(const std::string& line, char sep) {
  const size_t at = line.find(sep);
  if (at == std::string::npos) return std::nullopt;
  Split split{line.substr(0, at), line.substr(at + 1)};
  if (!split.before.empty() && split.before.back() == ' ') split.before.pop_back();
  if (!split.after.empty() && split.after.front() == ' ') split.after.erase(0, 1);
  return split;
}

// Reads the blocks; every read that finds the file damaged makes m_damaged true and returns a
// neutral value, so the parse runs to its end or its first damage without a crash.
class BlockReader {
public:
  explicit BlockReader(std::string_view bytes) : m_lines(bytes) {}

  bool Damaged() const { return m_damaged; }
  std::optional<std::string> Line() {
    if (m_damaged) return std::nullopt;
    auto line = m_lines.Next();
    if (!line) m_damaged = true;
    return line;
  }
  // A line that carries nothing; one missing at the end of the file does no harm.
  void Skip() { (void)m_lines.Next(); }
  // The whole line.
  std::string Text() { return Line().value_or(std::string()); }
  // The part after the line's first sep.
  std::string Value(char sep = ':') {
    const auto line = Line();
    if (!line) return {};
    const auto split = SplitAt(*line, sep);
    if (!split) {
      m_damaged = true;
      return {};
    }
    return split->after;
  }
  int64_t Integer(std::string_view text) { return ParseLeadingInteger(text).value_or(0); }
  // A count or a number of months: never below 0.
  int64_t Count(char sep = ':') {
    const int64_t n = Integer(Value(sep));
    if (n < 0) m_damaged = true;
    return m_damaged ? 0 : n;
  }
  double Real() { return ParseLeadingReal(Value()).value_or(0.0); }
  int64_t Date() {
    const std::string text = Value();
    if (m_damaged) return 0;
    const auto when = MaintenanceText::ParseDate(text);
    if (!when) m_damaged = true;
    return when.value_or(0);
  }
  std::vector<std::string> Actions(int64_t count) {
    std::vector<std::string> actions;
    for (int64_t i = 0; i < count && !m_damaged; ++i) actions.push_back(Text());
    return actions;
  }

private:
  LineReader m_lines;
  bool m_damaged = false;
};

bool ParseBlocks(BlockReader& in, MaintenanceItemList& items, MaintenanceHistory& history) {
  if (in.Line() != std::optional<std::string>(MaintenanceFile::kFirstLine)) return false;
  in.Skip();
  const int64_t itemCount = in.Count('=');
  const int64_t historyCount = in.Count('=');
  in.Skip();

  for (int64_t i = 0; i < itemCount && !in.Damaged(); ++i) {
    auto item = std::make_unique<VMaintenanceItem>();
    item->m_strName = in.Value();
    item->m_actions = in.Actions(in.Count());
    // A block may lack the TimeOnly and description lines: then this line gives the months.
    std::string monthsText;
    const auto probe = in.Line();
    const auto split = probe ? SplitAt(*probe, ':') : std::nullopt;
    if (!split) return false;
    if (split->before.starts_with("TimeOnly")) {
      item->m_bTimeOnly = in.Integer(split->after) != 0;
      item->m_strDescription = in.Text();
      monthsText = in.Value();
    } else {
      monthsText = split->after;
    }
    const int64_t months = in.Integer(monthsText);
    if (months < 0) return false;
    item->m_tsInterval = VMaintenanceItem::MonthsToSeconds(SaturateToInt(months));
    item->m_dMileageInterval = in.Real();
    item->m_tDue = in.Date();
    item->m_dDueMileage = in.Real();
    item->m_tLast = in.Date();
    item->m_dLastMileage = in.Real();
    item->m_nInstanceCount = SaturateToInt(in.Integer(in.Value()));
    in.Skip();
    if (in.Damaged()) return false;
    items.push_back(std::move(item));
  }

  for (int64_t i = 0; i < historyCount && !in.Damaged(); ++i) {
    auto instance = std::make_unique<VMaintenanceInstance>();
    instance->m_strName = in.Value();
    instance->m_tsInterval = VMaintenanceItem::MonthsToSeconds(SaturateToInt(in.Count()));
    instance->m_dMileageInterval = in.Real();
    instance->m_tDone = in.Date();
    instance->m_dDoneMileage = in.Real();
    instance->m_actions = in.Actions(in.Count());
    in.Skip();
    if (in.Damaged()) return false;
    history.push_back(std::move(instance));
  }
  return !in.Damaged();
}

// One line of the file: a line break inside a text would split it and shift every line after it.
void AppendLine(std::string& out, std::string_view line) {
  for (const char c : line)
    if (c != '\r' && c != '\n') out += c;
  out += "\r\n";
}

}  // namespace

bool MaintenanceFile::Parse(std::string_view bytes, MaintenanceItemList& items, MaintenanceHistory& history) {
  items.clear();
  history.clear();
  BlockReader in(bytes);
  if (ParseBlocks(in, items, history)) return true;
  items.clear();
  history.clear();
  return false;
}

std::string MaintenanceFile::Format(const MaintenanceItemList& items, const MaintenanceHistory& history) {
  std::string out;
  AppendLine(out, kFirstLine);
  AppendLine(out, "");
  AppendLine(out, "ItemCount = " + std::to_string(items.size()));
  AppendLine(out, "HistoryCount = " + std::to_string(history.size()));
  AppendLine(out, "");
  for (const auto& item : items) {
    AppendLine(out, "Name: " + item->m_strName);
    AppendLine(out, "ServiceItems: " + std::to_string(item->m_actions.size()));
    for (const std::string& action : item->m_actions) AppendLine(out, action);
    AppendLine(out, item->m_bTimeOnly ? "TimeOnly: 1" : "TimeOnly: 0");
    AppendLine(out, item->m_strDescription);
    AppendLine(out, "MonthInterval: " + std::to_string(item->Months()));
    AppendLine(out, "MileageInterval: " + MaintenanceText::Miles(item->m_dMileageInterval, 1));
    AppendLine(out, "DueTime: " + MaintenanceText::DateText(item->m_tDue));
    AppendLine(out, "DueMileage: " + MaintenanceText::Miles(item->m_dDueMileage, 1));
    AppendLine(out, "LastInstanceTime: " + MaintenanceText::DateText(item->m_tLast));
    AppendLine(out, "LastInstanceMileage: " + MaintenanceText::Miles(item->m_dLastMileage, 1));
    AppendLine(out, "InstanceCount: " + std::to_string(item->m_nInstanceCount));
    AppendLine(out, "");
  }
  for (const auto& instance : history) {
    AppendLine(out, "Name: " + instance->m_strName);
    AppendLine(out, "TimeInterval: " + std::to_string(instance->Months()));
    AppendLine(out, "MileageInterval: " + MaintenanceText::Miles(instance->m_dMileageInterval, 1));
    AppendLine(out, "DoneTime: " + MaintenanceText::DateText(instance->m_tDone));
    AppendLine(out, "DoneMileage: " + MaintenanceText::Miles(instance->m_dDoneMileage, 1));
    AppendLine(out, "ServiceItems: " + std::to_string(instance->m_actions.size()));
    for (const std::string& action : instance->m_actions) AppendLine(out, action);
    AppendLine(out, "");
  }
  return out;
}

MaintenanceFile::LoadResult MaintenanceFile::Load(const std::string& path, MaintenanceItemList& items,
                                                  MaintenanceHistory& history) {
  items.clear();
  history.clear();
  FileLoad file(path, FileLoad::Role::File,
                [&](std::string_view bytes, FileLoad::Role) { return Parse(bytes, items, history); });
  const std::string note = file.Settle();
  switch (file.GetState()) {
    case FileLoad::State::Missing:
      return LoadResult::NoFile;
    case FileLoad::State::Loaded:
      return LoadResult::Loaded;
    default:
      break;
  }
  ShowMessageBox(path + " failed to load." + note + "\nMaintenance tracking starts with empty lists.", kLoadCaption,
                 MB_OK | MB_ICONWARNING);
  return LoadResult::Damaged;
}

bool MaintenanceFile::Save(const std::string& path, const MaintenanceItemList& items,
                           const MaintenanceHistory& history) {
  SaveError error;
  if (WriteFileAtomically(path, Format(items, history), &error)) return true;
  error.Report("The changes made to maintenance tracking are lost.");
  return false;
}
