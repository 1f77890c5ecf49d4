// How long the program takes to end on SIGTERM while its link is busy: the tyrna executable in a
// temporary working folder seeded with the shipped files, on the offscreen platform, set up for a
// Wi-Fi box on loopback.
//
//   build/main/benchmarks/bench_SignalWhileTheLinkWaits [runs]   (default 5 of each)
//
// - "unanswered connect": the box's address is a listener that never accepts, so the connect at
//   start-up waits for its time-out; SIGTERM comes 0.6 s after the program was started.
// - "flood": the box sends a million lines a second, far more than the program reads; SIGTERM
//   comes 2 s after the box was connected.
//
// Prints, for each, the milliseconds from SIGTERM to the program's end, each run and the largest.
// The machine should be quiet while it runs.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/BoxSimulator.h"
#include "tests/support/MeterLines.h"
#include "tests/support/StalledListener.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WifiSettings.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Starts the program in the working folder, offscreen, its output thrown away.
pid_t Start() {
  std::fflush(stdout);  // what is printed so far, once
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    ::execl(TYRNA_PROGRAM, TYRNA_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Sends SIGTERM and waits for the end: the milliseconds it took, -1 when it did not end within 30 s.
double Terminate(pid_t pid) {
  const auto start = Clock::now();
  ::kill(pid, SIGTERM);
  while (Clock::now() - start < 30s) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid)
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(1ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

double UnansweredConnect() {
  TempWorkDir dir;
  StalledListener stalled;
  if (!stalled.Stalled() || !WriteWifiSettings(stalled.Port())) return -1;
  const pid_t pid = Start();
  std::this_thread::sleep_for(600ms);
  return Terminate(pid);
}

double Flood() {
  TempWorkDir dir;
  BoxSimulator box;
  if (!box.ListenTcp() || !WriteWifiSettings(box.Port())) return -1;
  const pid_t pid = Start();
  if (!box.WaitForConnection()) {
    Terminate(pid);
    return -1;
  }
  box.StartStream(MeterLines(), 1e6, std::numeric_limits<size_t>::max());
  std::this_thread::sleep_for(2s);
  const double took = Terminate(pid);
  box.StopStream();
  return took;
}

void Report(const char* name, double (*measure)(), int runs) {
  std::vector<double> times;
  std::printf("%s: SIGTERM to the end, ms:", name);
  for (int i = 0; i < runs; ++i) {
    times.push_back(measure());
    std::printf(" %.0f", times.back());
    std::fflush(stdout);
  }
  std::printf("; largest %.0f\n", *std::max_element(times.begin(), times.end()));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  Report("unanswered connect, 0.6 s into start-up", UnansweredConnect, runs);
  Report("flood of a million lines a second", Flood, runs);
  return 0;
}
