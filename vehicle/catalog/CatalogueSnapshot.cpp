/*
 * Take copies each definition of g_parameterList by value into a vector. Restore empties the list
 * and appends a new definition built from each copy.
 */
#include "vehicle/catalog/CatalogueSnapshot.h"

#include <memory>

#include "vehicle/catalog/VParameterList.h"

CatalogueSnapshot CatalogueSnapshot::Take() {
  CatalogueSnapshot snapshot;
  snapshot.m_definitions.reserve(g_parameterList.GetCount());
  for (const VParameter& p : g_parameterList) snapshot.m_definitions.push_back(p);
  return snapshot;
}

void CatalogueSnapshot::Restore() const {
  // Emptying first drops definitions added after the snapshot was taken.
  g_parameterList.RemoveAll();
  for (const VParameter& p : m_definitions) g_parameterList.AddTail(std::make_unique<VParameter>(p));
}
