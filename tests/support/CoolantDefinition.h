#pragma once
// The catalogue's coolant temperature as the panel tests define it: 0 to 250 °F, normal up to
// 200, yellow to 230, red above, shown as whole degrees.

#include <cstdint>
#include <memory>

#include "vehicle/catalog/VParameterList.h"

namespace coolant {

constexpr uint16_t kPid = 110;

// Adds the definition to the catalogue (g_parameterList).
inline void AddDefinition() {
  auto p = std::make_unique<VParameter>();
  p->m_wPid = kPid;
  p->m_strName = p->m_strAbbreviation = "COOL";
  p->m_fGaugeMin = 0.0f;
  p->m_fGaugeMax = 250.0f;
  p->m_fLowRed = p->m_fLowYellow = -1.0f;
  p->m_fHighYellow = 200.0f;
  p->m_fHighRed = 230.0f;
  p->m_strFormat = "%.0f";
  g_parameterList.AddTail(std::move(p));
}

}  // namespace coolant
