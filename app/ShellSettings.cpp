#include "app/ShellSettings.h"

#include <optional>
#include <tinyxml2.h>

#include "app/ShellGlobals.h"
#include "platform/AtomicFile.h"
#include "platform/FileWithCopy.h"
#include "platform/NetworkAddress.h"
#include "platform/NumberText.h"
#include "platform/UserInterface.h"
#include "platform/XmlText.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"

using namespace tinyxml2;

namespace {

// A setting of the Settings element. Elements are found by name, so a file that lacks one or
// holds them in another order still gives every element it has.
class SettingsReader {
public:
  explicit SettingsReader(const XMLElement* settings) : m_settings(settings) {}

  const XMLElement* Find(const char* name) const { return m_settings ? m_settings->FirstChildElement(name) : nullptr; }
  // The element's whole text (empty when it has none); fallback when the element is missing.
  std::string Text(const char* name, const char* fallback) const {
    const XMLElement* e = Find(name);
    return e ? ElementText(e) : std::string(fallback);
  }
  // The element's decimal integer; none when the element is missing or holds no number.
  std::optional<int64_t> Integer(const char* name) const { return ParseLeadingInteger(ElementText(Find(name))); }

private:
  const XMLElement* m_settings;
};

// An unsigned placement field: the low 32 bits of the number, as an unsigned read takes it.
void ReadUnsignedAttribute(const XMLElement* e, const char* name, uint32_t& value) {
  const char* text = e->Attribute(name);
  if (const auto v = text ? ParseLeadingInteger(text) : std::nullopt) value = static_cast<uint32_t>(*v);
}

// A signed placement field: a real number truncated toward zero; one outside the range of a
// coordinate leaves the value as it is.
void ReadCoordinateAttribute(const XMLElement* e, const char* name, int32_t& value) {
  const char* text = e->Attribute(name);
  const auto v = text ? ParseLeadingReal(text) : std::nullopt;
  if (v && *v > -2147483649.0 && *v < 2147483648.0) value = static_cast<int32_t>(*v);
}

void ReadPlacement(const XMLElement* e, WindowPlacement& p) {
  ReadUnsignedAttribute(e, "Length", p.length);
  ReadUnsignedAttribute(e, "Flags", p.flags);
  ReadUnsignedAttribute(e, "showCmd", p.showCmd);
  ReadCoordinateAttribute(e, "Point-MinX", p.ptMinPosition.x);
  ReadCoordinateAttribute(e, "Point-MinY", p.ptMinPosition.y);
  ReadCoordinateAttribute(e, "Point-MaxX", p.ptMaxPosition.x);
  ReadCoordinateAttribute(e, "Point-MaxY", p.ptMaxPosition.y);
  ReadCoordinateAttribute(e, "rcNP-top-leftX", p.rcNormalPosition.left);
  ReadCoordinateAttribute(e, "rcNP-top-leftY", p.rcNormalPosition.top);
  ReadCoordinateAttribute(e, "rcNP-bottom-rightX", p.rcNormalPosition.right);
  ReadCoordinateAttribute(e, "rcNP-bottom-rightY", p.rcNormalPosition.bottom);
}

void WritePlacement(XMLElement* e, const WindowPlacement& p) {
  e->SetAttribute("Length", p.length);
  e->SetAttribute("Flags", p.flags);
  e->SetAttribute("showCmd", p.showCmd);
  e->SetAttribute("Point-MinX", p.ptMinPosition.x);
  e->SetAttribute("Point-MinY", p.ptMinPosition.y);
  e->SetAttribute("Point-MaxX", p.ptMaxPosition.x);
  e->SetAttribute("Point-MaxY", p.ptMaxPosition.y);
  e->SetAttribute("rcNP-top-leftX", p.rcNormalPosition.left);
  e->SetAttribute("rcNP-top-leftY", p.rcNormalPosition.top);
  e->SetAttribute("rcNP-bottom-rightX", p.rcNormalPosition.right);
  e->SetAttribute("rcNP-bottom-rightY", p.rcNormalPosition.bottom);
}

std::string Decimal(int v) { return std::to_string(v); }
std::string Unsigned(uint32_t v) { return std::to_string(v); }

}  // namespace

void ShellSettings::SetDefaults(VDataLog& dataLog) {
  m_strPort = kDefaultPort;
  m_strScreenFileName = kDefaultScreenFile;
  m_nRollingBufferSize = kDefaultRollingBufferSize;
  m_strEngineName = kDefaultEngineName;
  m_bAutoRestart = false;
  g_byOdometerPid.store(kDefaultOdometerPid, std::memory_order_relaxed);
  m_bAutoDataLog = false;
  dataLog.m_bLogWhenEngineOff = false;
  m_byQubType = 0;
  m_byUsbDelay = kDefaultUsbDelay;
  m_bRqstFuelmeter = false;
  m_bRqstOdometer = false;
  m_strIpAddress = kDefaultIpAddress;
  m_nIpPort = kDefaultIpPort;
  g_byEngineModel.store(kDefaultEngineModel, std::memory_order_relaxed);
}

ShellSettings::Source ShellSettings::LoadSettings(VDataLog& dataLog) {
  m_keptAsBad.clear();
  XMLDocument doc(true, PRESERVE_WHITESPACE);
  // A document without a root element holds no settings: the copy is tried as for a broken one.
  FileWithCopy file(
      kFileName, [&doc](std::string_view bytes, FileLoad::Role) { return ParseXml(doc, bytes) && doc.RootElement(); });
  const FileWithCopy::Notes notes = file.Settle();
  for (const FileLoad* load : {&file.File(), file.Copy() ? &*file.Copy() : nullptr})
    if (load && !load->KeptAs().empty()) m_keptAsBad.push_back(load->KeptAs());

  const FileWithCopy::Source from = file.GetSource();
  if (from != FileWithCopy::Source::File)
    ShowMessageBox("Settings failed to load, attempting to load backup" + notes.file, "Tyrna load error");
  if (from == FileWithCopy::Source::None) {
    SetDefaults(dataLog);
    m_bPlacementRead = false;
    ShowMessageBox("Failed to load Settings.xml Using Default" + notes.copy, "Tyrna Load Error");
    return Source::Defaults;
  }
  const Source source = from == FileWithCopy::Source::File ? Source::MainFile : Source::BackupFile;
  const XMLElement* root = doc.RootElement();

  // What a missing element or one without a number gives: the value the program would have
  // without any file (the bus selection, the gauge lock and the placement stay as they are).
  SetDefaults(dataLog);
  const SettingsReader r(root->FirstChildElement("Settings"));

  m_strPort = r.Text("Port", kDefaultPort);
  if (const auto v = r.Integer("Comm-Databus")) m_nCommDatabus = SaturateToInt(*v);
  m_strScreenFileName = r.Text("Scrn-File-Name", kDefaultScreenFile);
  if (const XMLElement* lock = r.Find("Gauge-Lock"); lock && lock->GetText()) g_bGaugeLock = ElementText(lock) != "0";

  m_bPlacementRead = false;
  if (const XMLElement* placement = r.Find("Window-Placement")) {
    ReadPlacement(placement, m_placement);
    m_bPlacementRead = true;
  }

  // The logger reads from this same document, also when it came from the copy.
  dataLog.LoadSettings(doc);

  if (const auto v = r.Integer("Auto-Restart-Flag")) m_bAutoRestart = *v != 0;
  if (const auto v = r.Integer("Rolling-Buff-Size")) m_nRollingBufferSize = static_cast<uint32_t>(*v);
  m_strEngineName = r.Text("Engine-Name", kDefaultEngineName);
  // Byte-wide settings keep the low 8 bits of the number.
  if (const auto v = r.Integer("Odometer-PID"))
    g_byOdometerPid.store(static_cast<uint8_t>(*v), std::memory_order_relaxed);
  if (const auto v = r.Integer("Auto-Data-Log-Flag")) m_bAutoDataLog = *v != 0;
  if (const auto v = r.Integer("Log-When-Engine-Off")) dataLog.m_bLogWhenEngineOff = *v != 0;
  if (const auto v = r.Integer("Qub-Type")) m_byQubType = static_cast<uint8_t>(*v);
  if (const auto v = r.Integer("Usb-Delay")) m_byUsbDelay = static_cast<uint8_t>(*v);
  if (const auto v = r.Integer("Rqst-Fuelmeter")) m_bRqstFuelmeter = *v != 0;
  if (const auto v = r.Integer("Rqst-Odometer")) m_bRqstOdometer = *v != 0;
  m_strIpAddress = r.Text("IP-Address", kDefaultIpAddress);
  if (const auto v = r.Integer("IP-Port")) {
    // 0 is the default port; a number that is no TCP port is said once and the default taken.
    if (*v >= 0 && *v <= NetworkAddress::kLargestPort)
      m_nIpPort = static_cast<uint32_t>(*v);
    else
      ShowMessageBox("IP-Port " + std::to_string(*v) + " in " + kFileName +
                         " is not a TCP port (1 to 65535).\nTyrna uses the default port " +
                         std::to_string(kDefaultIpPort) + "; another is set under Advanced, Communications.",
                     "Tyrna Load Error", MB_OK | MB_ICONWARNING);
  }
  if (const auto v = r.Integer("CFG-Engine-Model"))
    g_byEngineModel.store(static_cast<uint8_t>(*v), std::memory_order_relaxed);

  if (m_strIpAddress.empty()) m_strIpAddress = kDefaultIpAddress;
  if (m_nIpPort == 0) m_nIpPort = kDefaultIpPort;
  return source;
}

bool ShellSettings::SaveSettings(const VDataLog& dataLog, SaveError* pError) const {
  XMLDocument doc;
  XMLElement* settings = NewProgramDocument(doc, "Settings");

  AppendTextElement(doc, settings, "Port", m_strPort);
  AppendTextElement(doc, settings, "Comm-Databus", Decimal(m_nCommDatabus));
  AppendTextElement(doc, settings, "Scrn-File-Name", m_strScreenFileName);
  AppendTextElement(doc, settings, "Gauge-Lock", Decimal(g_bGaugeLock ? 1 : 0));
  XMLElement* placement = doc.NewElement("Window-Placement");
  WritePlacement(placement, m_placement);
  settings->InsertEndChild(placement);
  XMLElement* log = doc.NewElement("DataLog-Settings");
  settings->InsertEndChild(log);
  dataLog.SaveSettings(doc, log);
  AppendTextElement(doc, settings, "Auto-Restart-Flag", Decimal(m_bAutoRestart ? 1 : 0));
  AppendTextElement(doc, settings, "Rolling-Buff-Size", Unsigned(m_nRollingBufferSize));
  AppendTextElement(doc, settings, "Engine-Name", m_strEngineName);
  AppendTextElement(doc, settings, "Odometer-PID", Decimal(g_byOdometerPid.load(std::memory_order_relaxed)));
  AppendTextElement(doc, settings, "Auto-Data-Log-Flag", Decimal(m_bAutoDataLog ? 1 : 0));
  AppendTextElement(doc, settings, "Log-When-Engine-Off", Decimal(dataLog.m_bLogWhenEngineOff ? 1 : 0));
  AppendTextElement(doc, settings, "Qub-Type", Decimal(m_byQubType));
  AppendTextElement(doc, settings, "Usb-Delay", Decimal(m_byUsbDelay));
  AppendTextElement(doc, settings, "Rqst-Fuelmeter", Decimal(m_bRqstFuelmeter ? 1 : 0));
  AppendTextElement(doc, settings, "Rqst-Odometer", Decimal(m_bRqstOdometer ? 1 : 0));
  AppendTextElement(doc, settings, "IP-Address", m_strIpAddress);
  AppendTextElement(doc, settings, "IP-Port", Unsigned(m_nIpPort));
  AppendTextElement(doc, settings, "CFG-Engine-Model", Decimal(g_byEngineModel.load(std::memory_order_relaxed)));

  return SaveXmlWithBackup(doc, kFileName, pError);
}
