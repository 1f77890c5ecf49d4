#pragma once
// The value store: the current English and metric value of every parameter number the program
// decodes or derives, and the J1939 decoder that fills most of them. One object lives for the
// whole run; a change of the bus selection resets it in place (Reset), never deletes it, so the
// user-interface thread may read it at any moment while the reader thread writes it. It owns the
// fault store of both buses (Faults), which lives and resets with it; the program reaches that
// store through GetFaultStore (VehicleGlobals.h).
//
// Beside each value the store keeps when it was last received, on its own clock (milliseconds
// that never go back; a test puts in a clock it drives). A number has a value (HasValue,
// ReadValue) once received and until its stale time passes without it coming again: the values
// the bus broadcasts, mostly every second on J1587 and every 10 ms to 1 s on J1939, last
// kStaleMs; the lifetime totals, which the box requests every 5 s, kTotalStaleMs. A field the
// controller reports as an error takes the value away at once, until the next valid report (the
// stored figures stay, so a total in error never reads as a drop). A derived number has a value
// only while the numbers it is computed from have one. GetValue and GetMetricValue read what is
// stored, value or not.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "vehicle/catalog/EngineCurve.h"
#include "vehicle/faults/FaultStore.h"

class TSPNDatum;
class TSPNPresenter;
class TSPNPresenterLongFloat;
class VRollingMax;

class J1939Parser {
public:
  // The peak parameters 503-508, their sources and the largest sample each accepts.
  static constexpr int kPeakCount = 6;
  static constexpr std::array<uint16_t, kPeakCount> kPeakNumbers{503, 504, 505, 506, 507, 508};
  static constexpr std::array<uint16_t, kPeakCount> kPeakSources{110, 177, 175, 105, 190, 84};
  static constexpr std::array<float, kPeakCount> kPeakLimits{999.9f, 999.9f, 999.9f, 999.9f, 9999.9f, 199.9f};
  static constexpr uint16_t kPeakCapacity = 1000;
  static constexpr uint32_t kPeakWindow = 12000;

  // How long a received value stays a value without coming again: five times the one-second
  // broadcast of most values, so a lost message or two never takes one away. A link that delivers
  // nothing for as long shows "No Data" on the main screen (LinkWatch::kNoTrafficMs is this time).
  static constexpr int64_t kStaleMs = 5000;
  // The lifetime totals (235, 236, 244, 245, 247, 250): four of the box's 5-second requests.
  static constexpr int64_t kTotalStaleMs = 20000;
  static int64_t StaleMsOf(unsigned number);

  // The store's clock: milliseconds that never go back.
  using Clock = std::function<int64_t()>;

  J1939Parser();
  J1939Parser(const J1939Parser&) = delete;
  J1939Parser& operator=(const J1939Parser&) = delete;
  virtual ~J1939Parser();

  // Decodes one J1939 frame: its parameter group number, its eight data bytes (0xFF where the
  // line carried none) and whether it came from source address 3 or 22.
  virtual void ParseFrame(uint32_t pgn, const uint8_t* data, bool fromSource3or22);
  // Parameter 13, the transmission mode, of the code both buses send: 2 for 5, 26 and 31, 1 for
  // 16, 21 and 32, else 0.
  static uint8_t TransmissionModeOf(uint8_t code);
  // Stores a value for a known number (unknown numbers change nothing) and recomputes
  // horsepower and torque.
  virtual void SetValue(uint16_t number, uint32_t raw, float metric, float english);
  // Empties both fault lists.
  virtual void ResetFaultRecords() { m_faults.Reset(); }

  // English / metric value of a number; 0.0 for a number the store does not know.
  float GetValue(unsigned number) const;
  float GetMetricValue(unsigned number) const;
  // The presenter of a number; nullptr when the store does not know it.
  TSPNPresenter* GetPresenter(unsigned number) const;
  // The presenter when it is one of the totals or turbo speed, else nullptr.
  TSPNPresenterLongFloat* GetLongFloatPresenter(unsigned number) const;
  // True when the number has received data.
  bool IsValid(unsigned number) const;
  // True while the number's last report withdrew its value: an error field, or a derived value
  // whose sources have none (WithdrawValue). A later value ends it.
  bool IsWithdrawn(unsigned number) const;
  // The number has no value from now until the next one is stored (reader thread).
  void WithdrawValue(unsigned number);
  // True while the number has a value: received, its last report no error, and not longer ago
  // than its stale time; for a derived number, while the numbers it is computed from have values
  // (rolling and recent economy 9, 502, 601, 602: road speed and economy or fuel rate, and the
  // derived pass withdraws them while it has no figure from values that are there; acceleration
  // 10-12: road speed; the peaks 503-508: their source, once sampled; horsepower and torque 509,
  // 510: engine speed and load). Cruise status (85) while the cruise bits come without error.
  bool HasValue(unsigned number) const;
  // The English / metric value while the number has one; none otherwise.
  std::optional<float> ReadValue(unsigned number) const;
  std::optional<float> ReadMetricValue(unsigned number) const;
  // The two halves of the transmission's report, each with its own age: the selected range
  // (g_chSelectedGear) and the attained gear (g_chAttainedGear).
  enum class Gear { Selected, Attained };
  // True while the transmission reports that half: it came within kStaleMs and its last report
  // was no error.
  bool HasGear(Gear gear) const;
  // The cruise bits or a gear came (reader thread; the J1587 decoder says so for its messages).
  void NoteCruiseReceived();
  void NoteGearReceived(Gear gear);
  // A lifetime total came again equal to the one stored: it is still received.
  void NoteTotalRepeated(unsigned number);

  // Both buses give the lifetime totals 244 (J1708 only), 245, 247 and 250, each decoder taking
  // only a total that rose, and both store them under the same number: the value stored turns
  // between the two buses' totals, while each bus's own totals never go back. So that a reader
  // can follow each bus on its own, the store keeps the last total (English) that each bus's
  // decoder took for each of these numbers, until Reset.
  enum class Bus { J1939, J1587 };
  // A decoder took a total of number from its bus (reader thread). Other numbers, and a total
  // below 0 or not a number, change nothing.
  void NoteTotalTaken(unsigned number, Bus bus, float english);
  // The last total of number the bus's decoder took since construction or the last Reset; none
  // before, and for other numbers.
  std::optional<float> LastTotal(unsigned number, Bus bus) const;
  // How often the store began anew (Reset, and construction). Read before the totals: where it
  // changed, the totals read are of a store that began anew, and may stand below earlier ones.
  uint32_t ResetCount() const { return m_nResets.load(std::memory_order_relaxed); }

  // Replaces the clock (null: the monotonic clock). Before anything is stored and before the
  // reader thread starts: the clock is not guarded.
  void SetClock(Clock clock);
  int64_t Now() const { return m_clock(); }
  // The values stand still (still, reader thread): from the first such call until one without it
  // or Reset, every value keeps the age it had then, so what had a value keeps it and what had
  // none stays without. A recorded drive whose recording has ended leaves its values so: the
  // replay counts as delivering (LinkWatch), and values that went while nothing says why would
  // look like a fault.
  void StandStill(bool still);
  // Every number the store knows, ascending.
  std::vector<uint16_t> GetKnownNumbers() const;

  // Back to the state of a freshly constructed store, in place (the engine model is kept).
  void Reset();
  // True when anything was stored or decoded since construction or the last Reset.
  bool HasDataSinceReset() const { return m_bDirty.load(std::memory_order_relaxed); }

  // Horsepower (509) and torque (510) from engine speed, percent torque and the engine curve.
  void ComputePowerAndTorque();

  // Peak trackers: adds the English and metric sample of peak i (0-5) at the given stamp.
  void AddPeakSample(int i, float english, float metric, uint32_t stamp);
  // Count of derived-value passes, the peaks' time stamp. Reader thread only.
  uint32_t m_nUpdateCount = 0;

  // The recent faults of both buses: a DM1 frame's code is captured here, the J1587 decoder's
  // through GetFaultStore.
  FaultStore& Faults() { return m_faults; }
  const FaultStore& Faults() const { return m_faults; }

protected:
  void BuildDatumTable();
  void InitVehicleState();

private:
  FaultStore m_faults;

  struct Group {
    uint32_t pgn;
    uint16_t first;
    uint16_t count;
  };

  TSPNDatum* Datum(unsigned number) const;
  // The time values are aged at: the clock's, or while the values stand still the time they
  // began to.
  int64_t AgeNow() const;
  // Whether the number has a value at the time now (HasValue).
  bool HasValueAt(unsigned number, int64_t now) const;
  bool IsFresh(const TSPNDatum* datum, unsigned number, int64_t now) const;
  // The time of the value being stored, taken from the clock.
  void TakeTime() { m_nStoreTimeMs.store(m_clock(), std::memory_order_relaxed); }
  void DecodeGroup(uint32_t pgn, const uint8_t* data);
  void ParseRetarder(const uint8_t* data);
  void ParseTransmission(const uint8_t* data);
  void ParseCruise(const uint8_t* data);
  // The transmission reported that half of its gear as an error: none until the next report.
  void WithdrawGear(Gear gear);
  std::atomic<int64_t>& GearMs(Gear gear) { return gear == Gear::Selected ? m_nSelectedGearMs : m_nAttainedGearMs; }
  const std::atomic<int64_t>& GearMs(Gear gear) const {
    return gear == Gear::Selected ? m_nSelectedGearMs : m_nAttainedGearMs;
  }
  // A lifetime total: accepted only when it rises and stays below its limit.
  void ApplyTotal(uint32_t v, float factor, float limit, TSPNDatum& datum, float& lastAccepted, unsigned number);
  void ParseVehicleDistance(const uint8_t* data);

  std::vector<std::unique_ptr<TSPNDatum>> m_datums;
  std::vector<std::unique_ptr<TSPNPresenter>> m_presenters;
  std::unordered_map<uint16_t, TSPNPresenter*> m_presenterMap;
  std::vector<Group> m_groups;            // sorted by pgn
  std::vector<TSPNDatum*> m_groupDatums;  // the decoders of each group, in table order

  std::array<std::unique_ptr<VRollingMax>, kPeakCount> m_englishPeaks;
  std::array<std::unique_ptr<VRollingMax>, kPeakCount> m_metricPeaks;

  // Last accepted totals (reader thread only).
  float m_fLastOdometer = 0.0f;
  float m_fLastHours = 0.0f;
  float m_fLastFuel = 0.0f;

  // The last total each bus's decoder took of 244, 245, 247 and 250 (in this order), kNoTotal
  // while none (NoteTotalTaken, LastTotal).
  static constexpr std::array<uint16_t, 4> kBusTotalNumbers{244, 245, 247, 250};
  static constexpr float kNoTotal = -1.0f;
  static int BusTotalIndex(unsigned number);
  std::array<std::array<std::atomic<float>, 2>, kBusTotalNumbers.size()> m_busTotals{};
  std::atomic<uint32_t> m_nResets{0};

  // Decoders the parser reaches directly.
  TSPNDatum* m_pRetarder = nullptr;
  TSPNDatum* m_pTransMode = nullptr;
  TSPNDatum* m_pOdometer = nullptr;
  TSPNDatum* m_pHours = nullptr;
  TSPNDatum* m_pFuel = nullptr;
  TSPNDatum* m_pEngineSpeed = nullptr;
  TSPNDatum* m_pPercentTorque = nullptr;
  TSPNDatum* m_pPower = nullptr;
  TSPNDatum* m_pTorque = nullptr;

  // The reader thread's copy of the engine curve, refreshed when the shared one changes.
  EngineCurve m_curve;
  uint32_t m_dwCurveVersion = UINT32_MAX;

  std::atomic<bool> m_bDirty{false};

  Clock m_clock;
  // The time of the value being stored (the reader thread sets it before storing); the decoders
  // take their time received from it.
  std::atomic<int64_t> m_nStoreTimeMs{0};
  // When the cruise bits and each half of the gears last came; kNever before, and after an error.
  static constexpr int64_t kNever = INT64_MIN;
  std::atomic<int64_t> m_nCruiseMs{kNever};
  std::atomic<int64_t> m_nSelectedGearMs{kNever};
  std::atomic<int64_t> m_nAttainedGearMs{kNever};
  // Since when the values stand still; kNever while they age.
  std::atomic<int64_t> m_nStillSinceMs{kNever};
};
