// The main window at a full bus and with the bus silent: the whole program in this process, with
// the shipped first-start files (its screen of gauges) in a temporary working folder, talking to
// the box simulator as a Wi-Fi box on loopback.
//
// First phase, full bus: the box sends a drive that fills a 250 kbit/s J1939 bus (1850 frames a
// second) and a 9600 baud J1708 line (70 messages a second). Second phase, bus silent: the box
// stays connected and sends nothing (it needs to answer none of the program's requests); the
// phase starts once every value has gone (no value: dashes, grey lamps, no bars). Two plain
// readers take the very same stream from boxes of their own: a blocking reader (a thread that
// reads the socket into a buffer and does nothing else, the least any program can spend on the
// stream) and a reference reader (a thread that wakes every 100 ms, drains the socket and reads
// every line into its bytes with the box's framing, QubTextLines, and does nothing else).
//
//   build/main/benchmarks/bench_WindowTickAtFullBus [seconds]   (each phase; default 30)
//
// On the offscreen platform by default. For figures nearer a real screen, under an X server:
//
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/main/benchmarks/bench_WindowTickAtFullBus 20
//
// Prints for each phase the time each 100 ms tick spends on the window's thread (p50, p99, max),
// the longest any one event kept the window's thread busy, and the processor time of the
// program's threads (every thread but the boxes' and the readers') in CPU-seconds per second:
// against the reference reader (the figure to watch) and the blocking reader, as ratios, and
// thread by thread, the window's thread ("window") among them, and the kinds of event that took
// the window's thread's time (Qt's event type numbers: 77 the window's update request, which holds
// the panels' paints, "panel 12" a panel's paint, "panel 1" a panel's timer, 1 the other timers,
// the view's 100 ms tick among them). The machine should be quiet while it runs: run it two or
// three times and take the range.

#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <netinet/in.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/ShellSettings.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "generators/BoxLines.h"
#include "platform/CurrentThread.h"
#include "tests/support/BoxSimulator.h"
#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"
#include "vehicle/link/J1708DataSource.h"
#include "vehicle/link/QubTextLines.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kJ1939PerSecond = 1850;  // 250 kbit/s of 8-byte frames with extended identifiers
constexpr double kJ1708PerSecond = 70;    // 9600 baud of messages of about 12 bytes with their gaps
constexpr double kLinesPerSecond = kJ1939PerSecond + kJ1708PerSecond;
constexpr int kSettleSeconds = 3;
// After the bus falls silent: the values go (5 s) before the silent phase is measured.
constexpr int kSilenceSettleSeconds = 7;

uint8_t Byte(double value, int shift = 0) {
  const double clamped = std::clamp(value, 0.0, 4294967295.0);
  return static_cast<uint8_t>(static_cast<uint32_t>(clamped) >> shift);
}

std::vector<uint8_t> Le16(double raw) { return {Byte(raw), Byte(raw, 8)}; }
std::vector<uint8_t> Le32(double raw) { return {Byte(raw), Byte(raw, 8), Byte(raw, 16), Byte(raw, 24)}; }

// Eight data bytes: 0xFF (not available) with fields placed at their offsets.
std::vector<uint8_t> Data(std::initializer_list<std::pair<size_t, std::vector<uint8_t>>> fields) {
  std::vector<uint8_t> data(8, 0xFF);
  for (const auto& [offset, bytes] : fields)
    for (size_t i = 0; i < bytes.size() && offset + i < 8; ++i) data[offset + i] = bytes[i];
  return data;
}

// One J1939 frame of a drive at time t (seconds): the engine, the vehicle, the transmission and
// the meters at about the rates they are sent on a truck's bus, the rest of the bus filled with
// messages of other controllers that the program reads and passes over.
std::string J1939At(size_t kind, double t) {
  const double rpm = 1400 + 500 * std::sin(t / 3);
  const double kmh = 80 + 20 * std::sin(t / 7);
  const double load = 50 + 40 * std::sin(t / 2);
  switch (kind % 37) {
    case 0:
    case 1:
    case 2:
    case 3:
      return BoxLines::J1939Frame(
          0x00, 61444, Data({{0, {0xF0}}, {1, {Byte(125 + load)}}, {2, {Byte(125 + load)}}, {3, Le16(rpm / 0.125)}}));
    case 4:
    case 5:
      return BoxLines::J1939Frame(0x00, 61443, Data({{0, {0xF1}}, {1, {Byte(load / 0.4)}}, {2, {Byte(load)}}}));
    case 6:
      return BoxLines::J1939Frame(0x00, 65265, Data({{0, {0xF3}}, {1, Le16(kmh * 256)}, {3, {0x00}}}));
    case 7:
      return BoxLines::J1939Frame(
          0x00, 65262,
          Data({{0, {Byte(85 + std::fmod(t / 10, 10) + 40)}}, {2, Le16((95 + 3 * std::sin(t / 11) + 273) / 0.03125)}}));
    case 8:
      return BoxLines::J1939Frame(0x00, 65263, Data({{3, {Byte((300 + 50 * std::sin(t / 4)) / 4)}}}));
    case 9:
      return BoxLines::J1939Frame(0x00, 65270, Data({{1, {Byte((100 + 80 * std::sin(t / 2)) / 2)}}}));
    case 10:
      return BoxLines::J1939Frame(
          0x00, 65266, Data({{0, Le16((30 + 20 * std::sin(t / 2)) / 0.05)}, {4, Le16((2.5 + std::sin(t / 5)) * 512)}}));
    case 11:
      return BoxLines::J1939Frame(
          0x00, 65271,
          Data({{4, Le16((27.8 + 0.2 * std::sin(t)) / 0.05)}, {6, Le16((27.6 + 0.2 * std::sin(t)) / 0.05)}}));
    case 12:
      return BoxLines::J1939Frame(0x03, 65272, Data({{4, Le16((80 + 2 * std::sin(t / 13) + 273) / 0.03125)}}));
    case 13:
    case 14:
      return BoxLines::J1939Frame(
          0x03, 61445,
          Data({{0, {Byte(8 + std::fmod(t / 20, 4) + 125)}}, {3, {Byte(8 + std::fmod(t / 20, 4) + 125)}}}));
    case 15:
    case 16:
      return BoxLines::J1939Frame(0x03, 61442, Data({{1, Le16(rpm / 0.125)}, {5, Le16(rpm / 0.125)}}));
    case 17:  // total distance: 100 km/h from 10000 km, in steps of 0.125 km
      return BoxLines::J1939Frame(0x00, 65248, Data({{4, Le32((10000 + t * 100 / 3600) / 0.125)}}));
    case 18:  // engine hours, in steps of 0.05 h
      return BoxLines::J1939Frame(0x00, 65253, Data({{0, Le32((1234 + t / 3600) / 0.05)}}));
    case 19:  // fuel used: 35 l/h from 2000 l, in steps of 0.5 l
      return BoxLines::J1939Frame(0x00, 65257, Data({{4, Le32((2000 + t * 35 / 3600) / 0.5)}}));
    default: {
      // Other controllers' messages (brakes, body, proprietary), with changing data.
      const uint8_t source = static_cast<uint8_t>(0x0B + (kind % 37) % 5);
      const uint32_t pgn = 65280 + static_cast<uint32_t>(kind % 37);
      return BoxLines::J1939Frame(source, pgn, Data({{0, Le32(t * 1000)}, {4, Le32(kind)}}));
    }
  }
}

// One J1708 message at time t: engine, transmission and brakes take turns.
std::string J1708At(size_t kind, double t) {
  const double rpm = 1400 + 500 * std::sin(t / 3);
  const double mph = (80 + 20 * std::sin(t / 7)) / 1.609344;
  switch (kind % 3) {
    case 0:
      return BoxLines::J1708Message({128, 84, Byte(mph * 2), 110, Byte(190 + std::fmod(t, 5)), 190, Byte(rpm * 4),
                                     Byte(rpm * 4, 8), 100, Byte(60 + std::sin(t) * 4)});
    case 1:
      return BoxLines::J1708Message({130, 177, Byte(180 + std::fmod(t, 3)), 191, Byte(mph * 40), Byte(mph * 40, 8)});
    default:
      return BoxLines::J1708Message({136, 116, Byte(100 + 10 * std::sin(t)), 117, Byte(120)});
  }
}

// The whole drive, in the order the box sends it: the J1708 messages spread among the frames.
std::vector<std::string> Drive(double seconds) {
  const size_t total = static_cast<size_t>(seconds * kLinesPerSecond);
  const size_t perSecond = static_cast<size_t>(kLinesPerSecond);
  const size_t j1708PerSecond = static_cast<size_t>(kJ1708PerSecond);
  std::vector<std::string> lines;
  lines.reserve(total);
  size_t j1939 = 0, j1708 = 0;
  for (size_t n = 0; n < total; ++n) {
    const double t = static_cast<double>(n) / kLinesPerSecond;
    const size_t k = n % perSecond;
    if ((k + 1) * j1708PerSecond / perSecond != k * j1708PerSecond / perSecond)
      lines.push_back(J1708At(j1708++, t));
    else
      lines.push_back(J1939At(j1939++, t));
  }
  return lines;
}

// The processor time of each thread of this process (nanoseconds), with its name.
struct ThreadTime {
  std::string name;
  uint64_t ns = 0;
};
std::map<int, ThreadTime> ThreadTimes() {
  std::map<int, ThreadTime> times;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return times;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = std::string("/proc/self/task/") + entry->d_name;
    ThreadTime time;
    std::getline(std::ifstream(task + "/comm"), time.name);
    std::ifstream(task + "/schedstat") >> time.ns;
    times[std::atoi(entry->d_name)] = time;
  }
  closedir(tasks);
  return times;
}

bool IsHarness(const std::string& name) {
  return name.starts_with("box-") || name == "plain-reader" || name == "ref-reader";
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t at = static_cast<size_t>(std::ceil(p / 100 * static_cast<double>(values.size()))) - 1;
  return values[std::min(at, values.size() - 1)];
}

// The application with a stopwatch on every event the window's thread handles.
class TimedApp : public CTyrnaApp {
public:
  using CTyrnaApp::CTyrnaApp;
  bool notify(QObject* receiver, QEvent* event) override {
    if (!m_bMeasuring) return CTyrnaApp::notify(receiver, event);
    const bool tick = event->type() == QEvent::Timer && m_pView && receiver == m_pView;
    // Asked before the event: a receiver may be gone after it.
    const bool panel = receiver->objectName() == QLatin1String("VPanel");
    const QEvent::Type type = event->type();
    const auto start = Clock::now();
    const bool result = CTyrnaApp::notify(receiver, event);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (tick) m_ticks.push_back(ms);
    m_dLongestEventMs = std::max(m_dLongestEventMs, ms);
    // By kind: the paints of the panels apart from the other events of their widgets.
    EventTime& kind = m_byKind[{panel, type}];
    ++kind.count;
    kind.ms += ms;
    return result;
  }

  bool m_bMeasuring = false;
  QObject* m_pView = nullptr;
  std::vector<double> m_ticks;
  double m_dLongestEventMs = 0;
  struct EventTime {
    int count = 0;
    double ms = 0;
  };
  std::map<std::pair<bool, QEvent::Type>, EventTime> m_byKind;  // (to a panel, type)
};

int ConnectLoopback(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Reads the socket until it ends, and nothing more.
void PlainReader(uint16_t port, std::atomic<uint64_t>& bytes) {
  CurrentThread::SetName("plain-reader");
  const int fd = ConnectLoopback(port);
  if (fd < 0) return;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.fetch_add(static_cast<uint64_t>(got));
  ::close(fd);
}

// Wakes every 100 ms, drains the socket and reads each whole line into its bytes as the box's
// framing does; counts the lines it read so, until the socket ends.
void ReferenceReader(uint16_t port, std::atomic<uint64_t>& lines) {
  CurrentThread::SetName("ref-reader");
  const int fd = ConnectLoopback(port);
  if (fd < 0) return;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::string pending;
  char buffer[4096];
  auto wake = Clock::now();
  for (;;) {
    wake += std::chrono::milliseconds(100);
    std::this_thread::sleep_until(wake);
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) pending.append(buffer, static_cast<size_t>(got));
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) break;
    size_t start = 0;
    uint64_t decoded = 0;
    for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string_view line(pending.data() + start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      switch (QubTextLines::KindOf(line)) {
        case QubTextLines::Kind::kJ1939Frame:
          decoded += QubTextLines::ReadJ1939Frame(line).has_value();
          break;
        case QubTextLines::Kind::kJ1708Message:
          decoded += QubTextLines::ReadJ1708Message(line).has_value();
          break;
        default:
          break;
      }
    }
    pending.erase(0, start);
    lines.fetch_add(decoded, std::memory_order_relaxed);
  }
  ::close(fd);
}

// One phase's figures: the processor time of each thread and the ticks' times.
struct Phase {
  const char* name = "";
  std::map<int, ThreadTime> before, after;
  Clock::time_point start;
  double wallSeconds = 0;
  std::vector<double> ticks;
  double longestEventMs = 0;
  std::map<std::pair<bool, QEvent::Type>, TimedApp::EventTime> byKind;
  uint64_t programBytes = 0, plainBytes = 0, referenceLines = 0;
};

void Report(const Phase& phase, const std::string& windowThread) {
  double programNs = 0, plainNs = 0, referenceNs = 0;
  std::map<std::string, double> programThreads;  // by name: the window's thread bears the program's
  for (const auto& [tid, time] : phase.after) {
    const auto old = phase.before.find(tid);
    const double ns = static_cast<double>(time.ns - (old != phase.before.end() ? old->second.ns : 0));
    if (time.name == "plain-reader") {
      plainNs += ns;
    } else if (time.name == "ref-reader") {
      referenceNs += ns;
    } else if (!IsHarness(time.name)) {
      programNs += ns;
      programThreads[time.name == windowThread ? std::string("window") : time.name] += ns;
    }
  }
  const double seconds = phase.wallSeconds;
  const double program = programNs / 1e9 / seconds;
  const double plain = plainNs / 1e9 / seconds;
  const double reference = referenceNs / 1e9 / seconds;
  const auto ratio = [program](double reader) { return reader > 0 ? program / reader : 0.0; };
  const double p50 = Percentile(phase.ticks, 50), p99 = Percentile(phase.ticks, 99);
  const double max = phase.ticks.empty() ? 0 : *std::max_element(phase.ticks.begin(), phase.ticks.end());

  std::printf("== %s: %.1f s, first-start screen, platform %s\n", phase.name, seconds,
              qPrintable(QGuiApplication::platformName()));
  std::printf("ticks on the window's thread: %zu, p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", phase.ticks.size(), p50,
              p99, max);
  std::printf("longest event on the window's thread: %.3f ms\n", phase.longestEventMs);
  std::printf("CPU-seconds per second: program %.4f, reference reader %.4f, blocking reader %.4f\n", program, reference,
              plain);
  std::printf("program over reference reader: %.2f; over blocking reader: %.2f\n", ratio(reference), ratio(plain));
  std::printf("program's threads:");
  for (const auto& [name, ns] : programThreads) std::printf(" %s %.4f", name.c_str(), ns / 1e9 / seconds);
  std::printf("\n");
  // The window's thread's events that took the most time, nested ones counted in their own right.
  std::vector<std::pair<double, std::string>> kinds;
  for (const auto& [key, time] : phase.byKind)
    kinds.emplace_back(time.ms, std::string(key.first ? "panel " : "") + std::to_string(int(key.second)) + " x" +
                                    std::to_string(time.count));
  std::sort(kinds.rbegin(), kinds.rend());
  std::printf("window's thread by event (type x count: ms/s):");
  for (size_t i = 0; i < std::min<size_t>(6, kinds.size()); ++i)
    std::printf(" %s: %.3f", kinds[i].second.c_str(), kinds[i].first / seconds);
  std::printf("\n");
  std::printf("read: program %llu bytes, blocking reader %llu bytes, reference reader %llu lines\n",
              static_cast<unsigned long long>(phase.programBytes), static_cast<unsigned long long>(phase.plainBytes),
              static_cast<unsigned long long>(phase.referenceLines));
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 30;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TimedApp app(argc, argv);
  TempWorkDir dir;
  // A first start as the scripts seed it, on the first-start screen a 1280 x 800 window takes.
  CopyAllShippedData();
  CopyShippedScreen("default.scr.xml");

  BoxSimulator box, plainBox, referenceBox;
  if (!box.ListenTcp() || !plainBox.ListenTcp() || !referenceBox.ListenTcp()) {
    std::fprintf(stderr, "no loopback listener\n");
    return 1;
  }
  {
    // The shipped settings, switched to a Wi-Fi box on loopback.
    ShellSettings settings;
    VDataLog log;
    settings.LoadSettings(log);
    settings.m_byQubType = 2;
    settings.m_strIpAddress = "127.0.0.1";
    settings.m_nIpPort = box.Port();
    settings.SaveSettings(log);
  }
  std::vector<QString> shown;
  app.UserInterface().SetDialogRunner([&shown](QDialog& dialog) {
    const auto* box = qobject_cast<QMessageBox*>(&dialog);
    shown.push_back(dialog.windowTitle() + (box ? QStringLiteral(": ") + box->text() : QString()));
    return int(QDialog::Rejected);
  });

  std::atomic<uint64_t> plainBytes{0}, referenceLines{0};
  std::thread reader(PlainReader, plainBox.Port(), std::ref(plainBytes));
  std::thread referenceReader(ReferenceReader, referenceBox.Port(), std::ref(referenceLines));
  const auto endReaders = [&] {
    plainBox.DropConnection();
    referenceBox.DropConnection();
    reader.join();
    referenceReader.join();
  };
  if (!app.InitInstance() || !box.WaitForConnection() || !plainBox.WaitForConnection() ||
      !referenceBox.WaitForConnection() || !box.WaitForReceived("V\r\n")) {
    std::fprintf(stderr, "the program did not start or connect\n");
    endReaders();
    return 1;
  }
  CMainFrame* frame = app.MainFrame();
  frame->showNormal();
  frame->setGeometry(0, 0, 1280, 800);
  app.m_pView = frame->View();
  std::string windowThread;
  std::getline(std::ifstream("/proc/thread-self/comm"), windowThread);

  const std::vector<std::string> drive = Drive(kSettleSeconds + seconds + 2);
  for (BoxSimulator* b : {&box, &plainBox, &referenceBox}) b->StartStream(drive, kLinesPerSecond, drive.size());

  Phase full, silent;
  full.name = "full bus";
  silent.name = "bus silent";
  const auto read = [&](Phase& phase) {
    phase.programBytes = g_pDataSource ? g_pDataSource->Snapshot().m_nBytesReceived : 0;
    phase.plainBytes = plainBytes.load();
    phase.referenceLines = referenceLines.load();
  };
  const auto begin = [&](Phase& phase) {
    read(phase);
    phase.before = ThreadTimes();
    phase.start = Clock::now();
    app.m_ticks.clear();
    app.m_dLongestEventMs = 0;
    app.m_byKind.clear();
    app.m_bMeasuring = true;
  };
  const auto end = [&](Phase& phase) {
    app.m_bMeasuring = false;
    phase.after = ThreadTimes();
    phase.wallSeconds = std::chrono::duration<double>(Clock::now() - phase.start).count();
    phase.ticks = app.m_ticks;
    phase.longestEventMs = app.m_dLongestEventMs;
    phase.byKind = app.m_byKind;
    Phase now;
    read(now);
    phase.programBytes = now.programBytes - phase.programBytes;
    phase.plainBytes = now.plainBytes - phase.plainBytes;
    phase.referenceLines = now.referenceLines - phase.referenceLines;
  };
  const int silenceAt = kSettleSeconds + seconds;
  const int silentFrom = silenceAt + kSilenceSettleSeconds;
  QTimer::singleShot(kSettleSeconds * 1000, [&] { begin(full); });
  QTimer::singleShot(silenceAt * 1000, [&] {
    end(full);
    // The boxes stay connected and send nothing more.
    for (BoxSimulator* b : {&box, &plainBox, &referenceBox}) b->StopStream();
  });
  QTimer::singleShot(silentFrom * 1000, [&] { begin(silent); });
  QTimer::singleShot((silentFrom + seconds) * 1000, [&] {
    end(silent);
    app.quit();
  });
  app.exec();

  endReaders();
  app.ExitInstance();

  std::printf("full bus: %.0f J1939 frames/s + %.0f J1708 messages/s; bus silent: the box connected, sending nothing\n",
              kJ1939PerSecond, kJ1708PerSecond);
  Report(full, windowThread);
  Report(silent, windowThread);
  for (const QString& title : shown) std::printf("dialog shown: %s\n", qPrintable(title));
  return 0;
}
