#pragma once
// Small settings of the calling thread.

#include <string>

class CurrentThread {
public:
  // The thread's name as tools show it (top -H, /proc/self/task/<id>/comm); at most 15 characters.
  static void SetName(const std::string& name);
  // Runs the thread below normal priority (background work such as the link threads).
  static void LowerPriority();
};
