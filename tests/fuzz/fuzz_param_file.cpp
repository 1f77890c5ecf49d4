// The parameter catalogue loader over arbitrary file contents.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/UserInterface.h"
#include "vehicle/VParameter.h"
#include "vehicle/VParameterList.h"

namespace {
class QuietUi : public UserInterface {
public:
  int MessageBox(const std::string&, const std::string&, unsigned) override { return IDOK; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QuietUi ui;
  static bool ready = [] {
    SetUserInterface(&ui);
    char dir[] = "/tmp/tyrna-fuzz-XXXXXX";
    return mkdtemp(dir) && chdir(dir) == 0;
  }();
  if (!ready) return 0;
  if (FILE* f = std::fopen("ParamData.xml", "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  g_parameterList.RemoveAll();
  VParameter loader;
  loader.LoadParameters();
  for (const VParameter& p : g_parameterList) (void)p.FormatValue(1.5f);
  return 0;
}
