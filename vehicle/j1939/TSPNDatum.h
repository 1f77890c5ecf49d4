#pragma once
// The decoder behind one parameter number of the value store: its raw value, English and metric
// values, the flag that says it has received data and when it last did (on the store's clock), and
// whether its last report withdrew the value (a controller's error report, or a derived value whose
// sources have none). The reader thread writes it; the user-interface thread reads it at the same
// time, so every field is an atomic read and written whole.

#include <atomic>
#include <cstdint>

class TSPNDatum {
public:
  TSPNDatum() = default;
  TSPNDatum(const TSPNDatum&) = delete;
  TSPNDatum& operator=(const TSPNDatum&) = delete;
  virtual ~TSPNDatum();

  // Takes the raw value out of a frame's eight data bytes and updates the values. The base
  // decoder reads no field.
  virtual void Parse(const uint8_t* data);
  // Turns the raw value into the English and metric values and sets the valid flag and the time
  // received. The base decoder only holds what is stored into it.
  virtual void Update();

  // Stores all three values at once and sets the valid flag and the time received.
  void Store(uint32_t raw, float metric, float english);
  // The value came again unchanged: the time received moves on for a value the decoder holds.
  void Touch();
  // The last report says there is no value now: the number has none until the next value comes.
  // The values stay as they were (a lifetime total in error never reads as a drop) and so does the
  // valid flag.
  void Withdraw();
  // Back to a new decoder's state: values 0, flag clear, never received.
  void Reset();
  // Sets both values without touching the valid flag (a starting value, not data).
  void Preset(float english, float metric);

  uint32_t GetRaw() const { return m_dwRaw.load(std::memory_order_relaxed); }
  void SetRaw(uint32_t raw) { m_dwRaw.store(raw, std::memory_order_relaxed); }
  float GetEnglish() const { return m_fEnglish.load(std::memory_order_relaxed); }
  float GetMetric() const { return m_fMetric.load(std::memory_order_relaxed); }
  bool IsValid() const { return (m_byState.load(std::memory_order_acquire) & kValid) != 0; }
  // The last report withdrew the value (Withdraw), and no value came since.
  bool IsWithdrawn() const { return (m_byState.load(std::memory_order_acquire) & kWithdrawn) != 0; }
  // A value was received and the last report did not withdraw it (its age aside).
  bool HoldsValue() const { return m_byState.load(std::memory_order_acquire) == kValid; }
  // When the value was last received: the store's time of the value being stored then (0 before
  // the first, and always for a decoder the store has not given its time).
  int64_t GetReceivedMs() const { return m_nReceivedMs.load(std::memory_order_relaxed); }
  // Where the time received is read from: the store's time of the value it is storing.
  void ReceiveTimeFrom(const std::atomic<int64_t>* storeTime) { m_pStoreTime = storeTime; }

  // Non-zero for a value that is numerator / (scale x raw + offset), the same in both units.
  float m_fNumerator = 0.0f;

protected:
  void Publish(float english, float metric);

private:
  void MarkReceived();

  const std::atomic<int64_t>* m_pStoreTime = nullptr;
  std::atomic<int64_t> m_nReceivedMs{0};
  std::atomic<uint32_t> m_dwRaw{0};
  std::atomic<float> m_fEnglish{0.0f};
  std::atomic<float> m_fMetric{0.0f};
  // kValid once a value was received; kWithdrawn while the last report withdrew it. One byte, so
  // the store that marks a value received also ends a withdrawal.
  static constexpr uint8_t kValid = 1;
  static constexpr uint8_t kWithdrawn = 2;
  std::atomic<uint8_t> m_byState{0};
};
