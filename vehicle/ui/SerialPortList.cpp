/*
 * Gathers this machine's serial ports for the communication dialogs. List merges the ports Qt
 * reports with the stable names read from a folder, which SetStableNameFolder can change under a
 * lock, and sorts them by path. FindDevice matches a port setting against that list by the device
 * it opens rather than by its path, so a stable name and the raw device it links to find the same
 * row. RowText lays an entry out as one line of text.
 */
#include "vehicle/ui/SerialPortList.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/AsciiText.h"
#include "platform/SerialDevices.h"
#include "platform/SerialPort.h"
#include "platform/TextCodec.h"

namespace {

std::mutex g_folderMutex;
// Starts as SerialDevices::kStableNameFolder; SetStableNameFolder and StableNameFolder touch it
// only under g_folderMutex, and the getter returns a copy.
std::string g_strStableNameFolder = SerialDevices::kStableNameFolder;

// "/dev/ttyUSB0" gives "ttyUSB0"; a path with no slash comes back whole.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the adapter says of itself: text from outside, shown as it was meant.
std::string AdapterText(const QString& text) { return text.trimmed().toStdString(); }

}  // namespace

void SerialPortList::SetStableNameFolder(const std::string& folder) {
  std::lock_guard lock(g_folderMutex);
  g_strStableNameFolder = folder;
}

std::string SerialPortList::StableNameFolder() {
  std::lock_guard lock(g_folderMutex);
  return g_strStableNameFolder;
}

// Matches case-insensitively through AsciiLower, and only on the path's file name, so the name of
// the folder never marks a port as the box.
bool SerialPortList::IsUsbBox(const std::string& description, const std::string& maker, const std::string& path) {
  constexpr const char* kBoxName = "tyrna";
  for (const std::string& text : {description, maker, FileNameOf(path)})
    if (AsciiLower(text).find(kBoxName) != std::string::npos) return true;
  return false;
}

std::vector<SerialPortEntry> SerialPortList::List() {
  // The first stable name of each device.
  std::map<std::string, std::string> stableNames;
  // emplace keeps the first link seen for a device and ignores any later link to the same device.
  for (const SerialDevices::StableName& name : SerialDevices::StableNames(StableNameFolder()))
    stableNames.emplace(name.device, name.link);

  std::vector<SerialPortEntry> entries;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    SerialPortEntry entry;
    const std::string location = info.systemLocation().toStdString();
    entry.device = SerialDevices::DeviceOf(location);
    // A location that DeviceOf cannot resolve stands as its own device, so FindDevice and the
    // second loop still compare against something.
    if (entry.device.empty()) entry.device = location;
    const auto stable = stableNames.find(entry.device);
    entry.path = stable != stableNames.end() ? stable->second : location;
    entry.description = AdapterText(info.description());
    entry.maker = AdapterText(info.manufacturer());
    entry.bUsbBox = IsUsbBox(entry.description, entry.maker, entry.path);
    entries.push_back(std::move(entry));
  }
  // Adapters the system does not report, but udev named.
  for (const auto& [device, link] : stableNames) {
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [&device = device](const SerialPortEntry& e) { return e.device == device; });
    if (listed) continue;
    SerialPortEntry entry;
    entry.path = link;
    entry.device = device;
    // These entries have no description or maker, so only the link's name can mark them as the
    // box.
    entry.bUsbBox = IsUsbBox({}, {}, link);
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const SerialPortEntry& a, const SerialPortEntry& b) { return a.path < b.path; });
  return entries;
}

int SerialPortList::FindDevice(const std::vector<SerialPortEntry>& entries, const std::string& port) {
  const std::string device = SerialDevices::DeviceOf(SerialPort::DevicePathFor(port));
  // A setting that resolves to no device returns -1 at once; otherwise the first entry with the
  // same device wins.
  if (device.empty()) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].device == device) return static_cast<int>(i);
  return -1;
}

std::string SerialPortList::RowText(const SerialPortEntry& entry, size_t pathWidth) {
  std::string row = entry.path;
  // Example: path "/dev/ttyS0" with pathWidth 12 gets two blanks, then a blank, the description, a
  // blank and the maker. With both empty, the trimming leaves just "/dev/ttyS0". A path longer
  // than pathWidth is kept whole.
  if (row.size() < pathWidth) row.append(pathWidth - row.size(), ' ');
  row += ' ' + entry.description + ' ' + entry.maker;
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}
