#include "vehicle/catalog/VParameter.h"

#include <memory>
#include <tinyxml2.h>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileWithCopy.h"
#include "platform/NumberText.h"
#include "platform/TextCodec.h"
#include "platform/UserInterface.h"
#include "platform/XmlText.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/catalog/ValueFormat.h"
#include "vehicle/j1939/J1939Parser.h"

using namespace tinyxml2;

VParameter::VParameter() = default;
VParameter::~VParameter() = default;

float VParameter::GetValue() const {
  const float stored = g_pJ1939Parser ? g_pJ1939Parser->GetValue(m_wPid) : 0.0f;
  const float sum = stored + m_fOffset;
  return sum * m_fMultiplier;
}

float VParameter::GetMetricValue() const {
  const float stored = g_pJ1939Parser ? g_pJ1939Parser->GetMetricValue(m_wPid) : 0.0f;
  const float sum = stored + m_fOffset;
  return sum * m_fMultiplier;
}

std::optional<float> VParameter::ReadValue(bool bMetric) const {
  if (!g_pJ1939Parser || !g_pJ1939Parser->HasValue(m_wPid)) return std::nullopt;
  return bMetric ? GetMetricValue() : GetValue();
}

std::string VParameter::FormatValue(float value) const { return ::FormatValue(m_strFormat, value); }

namespace {

// Reads one Param element into p. False when one of the thirteen elements is missing.
bool ReadParam(const XMLElement& e, VParameter& p) {
  const char* name = e.Attribute("Name");
  p.m_strName = name ? TextToUtf8(name) : std::string();

  const XMLElement* abbreviation = e.FirstChildElement("Abbreviation");
  const XMLElement* unit = e.FirstChildElement("Unit");
  const XMLElement* metricUnit = e.FirstChildElement("Metric-Unit");
  const XMLElement* pid = e.FirstChildElement("PID");
  const XMLElement* gaugeMin = e.FirstChildElement("Gauge-Min");
  const XMLElement* gaugeMax = e.FirstChildElement("Gauge-Max");
  const XMLElement* lowYellow = e.FirstChildElement("Low-Yellow");
  const XMLElement* lowRed = e.FirstChildElement("Low-Red");
  const XMLElement* highYellow = e.FirstChildElement("High-Yellow");
  const XMLElement* highRed = e.FirstChildElement("High-Red");
  const XMLElement* format = e.FirstChildElement("Format");
  const XMLElement* offset = e.FirstChildElement("Offset");
  const XMLElement* multiplier = e.FirstChildElement("Multiplier");
  if (!abbreviation || !unit || !metricUnit || !pid || !gaugeMin || !gaugeMax || !lowYellow || !lowRed || !highYellow ||
      !highRed || !format || !offset || !multiplier)
    return false;

  p.m_strAbbreviation = ElementText(abbreviation);
  p.m_strUnit = ElementText(unit);
  p.m_strMetricUnit = ElementText(metricUnit);
  // A PID keeps its low 16 bits; a text that is not a number gives 0, never a real parameter.
  p.m_wPid = static_cast<uint16_t>(ParseLeadingInteger(ElementText(pid)).value_or(0));
  ReadFloatElement(gaugeMin, p.m_fGaugeMin);
  ReadFloatElement(gaugeMax, p.m_fGaugeMax);
  ReadFloatElement(lowYellow, p.m_fLowYellow);
  ReadFloatElement(lowRed, p.m_fLowRed);
  ReadFloatElement(highYellow, p.m_fHighYellow);
  ReadFloatElement(highRed, p.m_fHighRed);
  p.m_strFormat = ElementText(format);
  ReadFloatElement(offset, p.m_fOffset);
  ReadFloatElement(multiplier, p.m_fMultiplier);
  return true;
}

using Catalogue = std::vector<std::unique_ptr<VParameter>>;

// Reads a whole catalogue from a file's bytes into read (emptied first): kParamLoadOk when the
// document holds Parameters with at least one Param and every Param holds its thirteen elements;
// otherwise the load result of the failure (read is then incomplete).
int ReadCatalogue(std::string_view bytes, Catalogue& read) {
  read.clear();
  XMLDocument doc;
  if (!ParseXml(doc, bytes))
    return doc.ErrorID() == XML_ERROR_MISMATCHED_ELEMENT ? kParamLoadMismatched : kParamLoadNoFile;
  const XMLElement* root = doc.RootElement();
  if (!root) return kParamLoadNoRoot;
  const XMLElement* params = root->FirstChildElement("Parameters");
  const XMLElement* param = params ? params->FirstChildElement("Param") : nullptr;
  if (!param) return kParamLoadBadContent;
  for (; param; param = param->NextSiblingElement("Param")) {
    auto p = std::make_unique<VParameter>();
    if (!ReadParam(*param, *p)) return kParamLoadBadContent;
    read.push_back(std::move(p));
  }
  return kParamLoadOk;
}

}  // namespace

bool VParameter::SaveParameters(SaveError* pError, std::string* pKept) const {
  if (g_parameterList.IsEmpty()) {
    if (pError) *pError = SaveError{kParamFileName, "there are no parameters to write"};
    return false;
  }

  XMLDocument doc;
  XMLElement* params = NewProgramDocument(doc, "Parameters");
  for (const VParameter& p : g_parameterList) {
    XMLElement* e = doc.NewElement("Param");
    e->SetAttribute("Name", p.m_strName.c_str());
    params->InsertEndChild(e);
    AppendTextElement(doc, e, "Abbreviation", p.m_strAbbreviation);
    AppendTextElement(doc, e, "Unit", p.m_strUnit);
    AppendTextElement(doc, e, "Metric-Unit", p.m_strMetricUnit);
    AppendTextElement(doc, e, "PID", std::to_string(p.m_wPid));
    AppendTextElement(doc, e, "Gauge-Min", FormatFloat8g(p.m_fGaugeMin));
    AppendTextElement(doc, e, "Gauge-Max", FormatFloat8g(p.m_fGaugeMax));
    AppendTextElement(doc, e, "Low-Yellow", FormatFloat8g(p.m_fLowYellow));
    AppendTextElement(doc, e, "Low-Red", FormatFloat8g(p.m_fLowRed));
    AppendTextElement(doc, e, "High-Yellow", FormatFloat8g(p.m_fHighYellow));
    AppendTextElement(doc, e, "High-Red", FormatFloat8g(p.m_fHighRed));
    AppendTextElement(doc, e, "Format", p.m_strFormat);
    AppendTextElement(doc, e, "Offset", FormatFloat8g(p.m_fOffset));
    AppendTextElement(doc, e, "Multiplier", FormatFloat8g(p.m_fMultiplier));
  }
  // A file or copy damaged since it was read is kept aside first; one that cannot be read stays
  // as it is, and then neither is written.
  for (const FileLoad::Role role : {FileLoad::Role::File, FileLoad::Role::Copy}) {
    const std::string kept =
        FileLoad::SettleBeforeSave(role == FileLoad::Role::File ? kParamFileName : BackupPathFor(kParamFileName), role,
                                   [](std::string_view bytes, FileLoad::Role) {
                                     Catalogue there;
                                     return ReadCatalogue(bytes, there) == kParamLoadOk;
                                   });
    if (pKept) *pKept += kept;
  }
  // The file and its copy stay alike: a save that fails changes neither.
  return SaveXmlBothOrNeither(doc, kParamFileName, pError);
}

namespace {

// What became of the catalogue's file, as the message that tries the copy says it.
const char* FileTrouble(FileLoad::State state) {
  switch (state) {
    case FileLoad::State::Missing:
      return " not found in directory";
    case FileLoad::State::Unreadable:
      return " cannot be read";
    case FileLoad::State::TooBig:
      return " is too large to be read";
    case FileLoad::State::Damaged:
    case FileLoad::State::Loaded:
      break;
  }
  return " is damaged";
}

}  // namespace

int VParameter::LoadParameters() {
  Catalogue read;
  int fileResult = kParamLoadNoFile;
  // A copy is tried whatever failed in the file: the copy is often good when the file was
  // damaged, and a file without parameters is no catalogue either.
  FileWithCopy file(kParamFileName, [&](std::string_view bytes, FileLoad::Role role) {
    const int result = ReadCatalogue(bytes, read);
    if (role == FileLoad::Role::File) fileResult = result;
    return result == kParamLoadOk;
  });
  const FileWithCopy::Source from = file.GetSource();
  // When neither gives a catalogue the program ends and writes nothing: a damaged file stays.
  const FileWithCopy::Notes notes = file.Settle(false);
  if (from != FileWithCopy::Source::File) {
    ShowMessageBox(std::string(kParamFileName) + FileTrouble(file.File().GetState()) + ", attempting to load backup." +
                       notes.file + notes.copy,
                   "Error Loading Paramters");
    if (from == FileWithCopy::Source::None) return fileResult;
  }
  for (auto& p : read) g_parameterList.AddTail(std::move(p));
  return kParamLoadOk;
}
