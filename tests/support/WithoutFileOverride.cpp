/*
 * Clears CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from the thread's effective set through raw
 * capget and capset, keeping the old effective words to restore at the end.
 */
#include "tests/support/WithoutFileOverride.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Version 3 takes two data words: capabilities 0 to 31 in data[0], 32 to 63 in data[1].
bool GetCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};  // 0: the calling thread
  return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

WithoutFileOverride::WithoutFileOverride() {
  __user_cap_data_struct data[2] = {};
  if (!GetCapabilities(data)) return;
  m_effective[0] = data[0].effective;
  m_effective[1] = data[1].effective;
  // Both capabilities are below 32, so data[0] alone is changed; the permitted set stays, which
  // lets the destructor raise them again.
  data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  m_bChanged = SetCapabilities(data);
}

WithoutFileOverride::~WithoutFileOverride() {
  __user_cap_data_struct data[2] = {};
  // Restores only after a drop that succeeded.
  if (!m_bChanged || !GetCapabilities(data)) return;
  data[0].effective = m_effective[0];
  data[1].effective = m_effective[1];
  (void)SetCapabilities(data);
}
