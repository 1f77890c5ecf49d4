#pragma once
// The catalogue as it stood at one moment: every definition's fields, in list order. The
// catalogue's dialogs change g_parameterList in place; their Cancel puts it back from the
// snapshot taken when they opened, without reading ParamData.xml again (a file that cannot be
// read then would leave the program without its catalogue). User-interface thread only.

#include <cstddef>
#include <vector>

#include "vehicle/catalog/VParameter.h"

class CatalogueSnapshot {
public:
  // The catalogue as it stands now.
  static CatalogueSnapshot Take();

  // Makes g_parameterList hold what it held when the snapshot was taken: definitions with the
  // same fields in the same order, and nothing else. Every definition is a new object then, so
  // nobody keeps a pointer to a definition across a dialog; holders look definitions up by number.
  void Restore() const;

  size_t GetCount() const { return m_definitions.size(); }

private:
  std::vector<VParameter> m_definitions;
};
