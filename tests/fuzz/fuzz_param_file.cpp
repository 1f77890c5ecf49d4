// The parameter catalogue loader over arbitrary file contents.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzScratch.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::EnterScratchFolder()) return 0;
  fuzz::WriteInput("ParamData.xml", data, size);
  // The list is emptied, so entries from earlier inputs do not pile up.
  g_parameterList.RemoveAll();
  VParameter loader;
  loader.LoadParameters();
  // Every loaded parameter must format a sample value.
  for (const VParameter& p : g_parameterList) (void)p.FormatValue(1.5f);
  return 0;
}
