// Writes the catalogue the program ships: one definition per row of the built-in table, in table
// order, saved by the program's own save into the working folder (ParamData.xml and its copy).
// The table has no metric units; the shipped definitions carry the unit of the value store's
// metric value, so a gauge in metric units is labelled right.

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "vehicle/catalog/ParameterCatalog.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"

std::string MetricUnitFor(const std::string& englishUnit) {
  static const std::map<std::string, std::string> kUnits = {
      {"MPH", "KPH"}, {"MPG", "KPL"}, {"MPHS", "KPHS"}, {"PSI", "KPA"}, {"FTLB", "NM"}, {"F", "C"},
      {"DEG", "C"},   {"GPH", "LPH"}, {"Gal", "L"},     {"Mi", "KM"},   {"HP", "KW"},
  };
  const auto it = kUnits.find(englishUnit);
  return it == kUnits.end() ? englishUnit : it->second;
}

int main() {
  for (const ParameterCatalogRow& row : g_parameterCatalog) {
    auto p = std::make_unique<VParameter>();
    ApplyCatalogRow(row, *p);
    p->m_strMetricUnit = MetricUnitFor(p->m_strUnit);
    g_parameterList.AddTail(std::move(p));
  }
  g_parameterList.GetHead()->SaveParameters();
  std::printf("wrote ParamData.xml with %zu definitions\n", g_parameterList.GetCount());
  return 0;
}
