// Writes the catalogue the program ships: one definition per row of the built-in table, in table
// order, saved by the program's own save into the working folder (ParamData.xml and its copy).
// The table has no metric units; the shipped definitions carry the unit of the value store's
// metric value, so a gauge in metric units is labelled right.

#include <cstdio>
#include <memory>

#include "vehicle/catalog/ParameterCatalog.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"

int main() {
  for (const ParameterCatalogRow& row : g_parameterCatalog) g_parameterList.AddTail(MakeCatalogDefinition(row));
  g_parameterList.GetHead()->SaveParameters();
  std::printf("wrote ParamData.xml with %zu definitions\n", g_parameterList.GetCount());
  return 0;
}
