/*
 * Turns each definition of g_parameterList, in list order, into one '|'-joined line of its texts,
 * PID and float fields, so catalogues compare as plain string vectors.
 */
#include "tests/support/CatalogueFields.h"

#include <charconv>

#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"

namespace {

// to_chars with no format gives the shortest text that reads back as the same float, for example
// 0.1f as "0.1"; 32 characters hold any float.
std::string Exact(float value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string Fields(const VParameter& p) {
  return p.m_strName + "|" + p.m_strAbbreviation + "|" + p.m_strUnit + "|" + p.m_strMetricUnit + "|" + p.m_strFormat +
         "|" + std::to_string(p.m_wPid) + "|" + Exact(p.m_fGaugeMin) + "|" + Exact(p.m_fGaugeMax) + "|" +
         Exact(p.m_fLowYellow) + "|" + Exact(p.m_fLowRed) + "|" + Exact(p.m_fHighYellow) + "|" + Exact(p.m_fHighRed) +
         "|" + Exact(p.m_fOffset) + "|" + Exact(p.m_fMultiplier);
}

}  // namespace

std::vector<std::string> CatalogueFields() {
  std::vector<std::string> all;
  for (const VParameter& p : g_parameterList) all.push_back(Fields(p));
  return all;
}
