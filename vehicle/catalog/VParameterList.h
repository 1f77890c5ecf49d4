#pragma once
// The catalogue of parameter definitions, in file order. It owns its definitions. Pointers to a
// definition stay valid until the definition is removed or the list is emptied (a reload), so
// holders keep a parameter number and look the definition up each time they use it.
// User-interface thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "vehicle/catalog/VParameter.h"

class VParameterList {
public:
  using Storage = std::vector<std::unique_ptr<VParameter>>;

  VParameter* AddTail(std::unique_ptr<VParameter> parameter);
  // Deletes every definition.
  void RemoveAll();
  // Deletes one definition; false when it is not in the list.
  bool Remove(const VParameter* parameter);
  size_t GetCount() const { return m_items.size(); }
  bool IsEmpty() const { return m_items.empty(); }
  VParameter* GetHead() const { return m_items.empty() ? nullptr : m_items.front().get(); }
  VParameter* GetAt(size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }

  // Iteration yields VParameter& in list order.
  class Iterator {
  public:
    explicit Iterator(Storage::const_iterator it) : m_it(it) {}
    VParameter& operator*() const { return **m_it; }
    VParameter* operator->() const { return m_it->get(); }
    Iterator& operator++() {
      ++m_it;
      return *this;
    }
    bool operator==(const Iterator& other) const = default;

  private:
    Storage::const_iterator m_it;
  };
  Iterator begin() const { return Iterator(m_items.begin()); }
  Iterator end() const { return Iterator(m_items.end()); }

private:
  Storage m_items;
};

extern VParameterList g_parameterList;

// The first definition in list order whose PID is number; nullptr when none has it.
VParameter* FindParameter(uint16_t number);
// The first definition whose Name equals name exactly (case-sensitive); nullptr when none.
VParameter* FindParameterByName(std::string_view name);
// True when some definition has the PID number.
bool ParameterExists(uint16_t number);
