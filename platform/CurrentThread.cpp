#include "platform/CurrentThread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

void CurrentThread::SetName(const std::string& name) {
  (void)pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

void CurrentThread::LowerPriority() {
  // On Linux a nice value set through the thread's own id applies to that thread alone.
  const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
  const int current = ::getpriority(PRIO_PROCESS, tid);
  if (current < 10) (void)::setpriority(PRIO_PROCESS, tid, 10);
}
