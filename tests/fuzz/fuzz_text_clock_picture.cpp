// The text, clock and picture panels' elements read from arbitrary Panel content, as a screen
// file's load hands it over (blanks kept). What is read is written and read again; from then on a
// save and a load change nothing: both readings of saved elements and both of their writings must
// be the same. (The first save may simplify what only markup can hold: a caption of blanks given
// as character references is saved as blanks, which read back as an empty caption.)

#include <cstddef>
#include <cstdint>
#include <string>
#include <tinyxml2.h>

#include "gauges/BmpPanelSettings.h"
#include "gauges/ClockPanelSettings.h"
#include "gauges/TextPanelSettings.h"

namespace {

struct Settings {
  TextPanelSettings text;
  ClockPanelSettings clock;
  BmpPanelSettings picture;
  bool operator==(const Settings&) const = default;
};

Settings Read(const tinyxml2::XMLElement* panel) {
  Settings s;
  TextPanelSettings::Read(panel, s.text);
  ClockPanelSettings::Read(panel, s.clock);
  BmpPanelSettings::Read(panel, s.picture);
  return s;
}

std::string Write(const Settings& s) {
  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* panel = doc.NewElement("Panel");
  doc.InsertEndChild(panel);
  TextPanelSettings::Write(doc, panel, s.text);
  ClockPanelSettings::Write(doc, panel, s.clock);
  BmpPanelSettings::Write(doc, panel, s.picture);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return printer.CStr();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
  if (doc.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return 0;
  const std::string saved = Write(Read(doc.RootElement()));

  tinyxml2::XMLDocument loaded(true, tinyxml2::PRESERVE_WHITESPACE);
  if (loaded.Parse(saved.c_str()) != tinyxml2::XML_SUCCESS) __builtin_trap();
  const Settings first = Read(loaded.RootElement());
  const std::string written = Write(first);

  tinyxml2::XMLDocument again(true, tinyxml2::PRESERVE_WHITESPACE);
  if (again.Parse(written.c_str()) != tinyxml2::XML_SUCCESS) __builtin_trap();
  const Settings second = Read(again.RootElement());
  if (!(second == first)) __builtin_trap();
  if (Write(second) != written) __builtin_trap();
  return 0;
}
