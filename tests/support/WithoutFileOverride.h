#pragma once
// While one lives, the calling thread is held to the files' permission bits even when the tests run
// as root: it gives up, for its own effective set, the capabilities that override them. So a test
// can make a file that the program may not read (chmod 0) and see what the program does with it.

#include <cstdint>

class WithoutFileOverride {
public:
  WithoutFileOverride();
  ~WithoutFileOverride();
  WithoutFileOverride(const WithoutFileOverride&) = delete;
  WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

private:
  bool m_bChanged = false;
  uint32_t m_effective[2] = {0, 0};
};
