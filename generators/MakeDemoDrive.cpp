// Writes the bundled demonstration drive: the lines a USB box would send during a trip of almost
// six minutes of a truck with a 9-speed transmission. The engine starts and idles a few seconds
// while the coolant warms (so a new user sees every main value move at once), the truck pulls
// away through the gears to 100 km/h, cruises with cruise control set, climbs a long hill on which
// the coolant and the oil grow hot enough for the engine to report a coolant fault, crests it,
// brakes to a stop and idles again. Odometer, engine hours and fuel used rise all the way.
//
// A tire monitor reports ten sensors all the way: a tractor of three axles and a trailer of two,
// laid out as the tire status dialog's "6+4 Wheels" (slots 0 to 5 on the tractor, 6 to 9 on the
// trailer). One trailer tire, slot 8, starts losing air 20 s in: the monitor reports it at CAUTION
// below 90 psi and at ALARM below 75 psi.
//
// The demonstration source replays 500 bytes a second, so the drive is laid out in 100 ms steps of
// about 50 bytes: J1939 frames at the rates a real engine uses for the fast values (engine speed
// four times a second, road speed three times, fuel rate, load and boost once, one after the
// other), the slow groups in turn, and two J1708 messages of the engine (road speed, coolant,
// engine speed) a second.
//
//   tyrna_make_demo_drive [file]          writes the drive (default: resources/demo/demo-drive.txt)
//   tyrna_make_demo_drive --check [file]  fails when the file differs from what would be written
//
// Only exact arithmetic: the file comes out byte for byte the same on every machine.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "generators/BoxLines.h"
#include "generators/GeneratedFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr double kStep = 0.1;        // seconds per step: one poll of the replay
constexpr double kDuration = 350.0;  // seconds
constexpr double kIdleRpm = 650.0;
// Gearbox and axle: engine rpm per km/h in each gear (9 forward gears, tyre of 3.2 m).
constexpr double kGearRatios[] = {12.65, 8.38, 6.22, 4.57, 3.40, 2.46, 1.83, 1.34, 1.00};
constexpr double kAxleRatio = 2.64;
constexpr double kRpmPerKmh = 1000.0 / 60.0 / 3.2 * kAxleRatio;
constexpr int kTopGear = 9;
// Launch acceleration in each gear at full pedal, m/s².
constexpr double kGearAcceleration[] = {1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.22};

// Where the trip's phases begin, in seconds.
constexpr double kEngineStart = 1.0;
constexpr double kSelectDrive = 3.5;
constexpr double kPullAway = 5.0;
constexpr double kCruiseSwitchOn = 105.0;
constexpr double kCruiseSet = 110.0;
constexpr double kHillFoot = 175.0;
constexpr double kHillCrest = 260.0;
constexpr double kBrakes = 290.0;
constexpr double kParkingBrake = 315.0;

// Totals at the start of the drive.
constexpr double kStartOdometerKm = 512345.6;
constexpr double kStartHours = 11873.49;
constexpr double kStartFuelLitres = 98765.5;
constexpr double kTankLitres = 700.0;
constexpr double kStartFuelLevel = 62.0;  // percent

// Coolant rises past 102 °C on the hill: the engine reports SPN 110, FMI 16 until it is back below 99 °C.
constexpr double kFaultOnCelsius = 102.0;
constexpr double kFaultOffCelsius = 99.0;

// The tire monitor: its MID, its sensors, and the leak.
constexpr uint8_t kTireMonitor = 166;
constexpr int kTireSensors = 10;
constexpr int kLeakingTire = 8;
constexpr double kLeakStart = 20.0;         // seconds
constexpr double kLeakPsiPerSecond = 0.15;  //
constexpr double kTireCautionPsi = 90.0;    // the monitor's limits
constexpr double kTireAlarmPsi = 75.0;      //
constexpr double kTiresWarmAfter = 300.0;   // seconds until the tires are at their warmest

uint8_t Lo(uint32_t v) { return static_cast<uint8_t>(v); }
uint8_t Hi(uint32_t v) { return static_cast<uint8_t>(v >> 8); }
Bytes Le32(uint32_t v) { return {Lo(v), Hi(v), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)}; }

uint32_t Raw(double value, double resolution, double offset = 0.0, uint32_t max = 0xFAFF) {
  const double raw = std::floor((value - offset) / resolution + 0.5);
  return raw <= 0.0 ? 0u : std::min(static_cast<uint32_t>(raw), max);
}

// A value that moves straight between (time, value) points.
double Keyframes(const std::vector<std::pair<double, double>>& points, double t) {
  if (t <= points.front().first) return points.front().second;
  for (size_t i = 1; i < points.size(); ++i)
    if (t <= points[i].first) {
      const auto& [t0, v0] = points[i - 1];
      const auto& [t1, v1] = points[i];
      return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    }
  return points.back().second;
}

// Small repeatable wobble, -1 to 1.
class Wobble {
public:
  double Next() {
    m_state = m_state * 1103515245u + 12345u;
    return static_cast<double>((m_state >> 16) & 0x7FFF) / 16383.5 - 1.0;
  }

private:
  uint32_t m_state = 2024;
};

enum class Phase { Off, Cranking, Idle, Drive, Braking, Stopped };

struct Truck {
  double t = 0.0;
  Phase phase = Phase::Off;
  double speed = 0.0;      // km/h
  int gear = 0;            // 0 neutral
  double shiftLeft = 0.0;  // seconds of a gear change still to go
  double rpm = 0.0;
  double torque = 0.0;  // percent, negative while the engine is motored
  double pedal = 0.0;   // percent
  bool cruiseSwitch = false, cruiseActive = false, brake = false, parkingBrake = true;
  double distanceKm = 0.0, fuelLitres = 0.0, fuelRate = 0.0;
  // The engine reports its fuel rate as the mean of the last second, so a gear change dips it
  // rather than emptying it; the turbocharger's boost answers the same mean.
  double recentFuel[10] = {};
  double reportedFuelRate = 0.0;
  double coolant = 0.0, oil = 0.0, boost = 0.0, exhaust = 0.0, transOil = 0.0;
  bool fault = false, faultSeen = false;
  bool fan = false;

  double GearRpm(int g) const { return speed * kRpmPerKmh * kGearRatios[g - 1]; }
};

void Advance(Truck& s, Wobble& wobble) {
  const double t = s.t;
  // Phase.
  if (t < kEngineStart)
    s.phase = Phase::Off;
  else if (t < kEngineStart + 1.5)
    s.phase = Phase::Cranking;
  else if (t < kPullAway)
    s.phase = Phase::Idle;
  else if (t < kBrakes)
    s.phase = Phase::Drive;
  else if (s.phase != Phase::Stopped && (s.speed > 0.0 || s.phase == Phase::Drive))
    s.phase = Phase::Braking;
  if (s.phase == Phase::Braking && s.speed <= 0.0) s.phase = Phase::Stopped;

  s.parkingBrake = t < kPullAway - 1.0 || t >= kParkingBrake;
  s.cruiseSwitch = t >= kCruiseSwitchOn;
  s.brake = s.phase == Phase::Braking;
  if (t >= kCruiseSet && s.phase == Phase::Drive) s.cruiseActive = true;
  if (s.brake) s.cruiseActive = false;

  // Road speed and gear.
  double accel = 0.0;  // m/s²
  double targetTorque = 0.0, targetPedal = 0.0;
  switch (s.phase) {
    case Phase::Off:
    case Phase::Cranking:
    case Phase::Idle:
    case Phase::Stopped:
      s.gear = t >= kSelectDrive && s.phase == Phase::Idle ? 1 : 0;
      targetTorque = s.phase == Phase::Off ? 0.0 : 8.0;
      break;
    case Phase::Drive: {
      const bool onHill = t >= kHillFoot && t < kHillCrest;
      const double wanted = onHill ? 86.0 : 100.0;
      s.gear = std::max(s.gear, 1);
      if (s.shiftLeft > 0.0) {
        accel = onHill ? -0.15 : -0.05;
        targetTorque = 0.0;
      } else if (s.speed < wanted - 0.5) {
        accel = kGearAcceleration[s.gear - 1];
        targetTorque = s.cruiseActive ? 80.0 : (s.gear == 1 ? 85.0 : 92.0);
        targetPedal = s.cruiseActive ? 0.0 : 82.0;
      } else if (onHill) {
        accel = s.speed > wanted ? -0.12 : 0.0;  // the grade pulls the truck down to what full power holds
        targetTorque = 96.0;
      } else {
        accel = s.speed > wanted ? -0.05 : 0.0;
        targetTorque = t >= kHillCrest && t < kHillCrest + 15.0 ? 35.0 : 58.0;
        targetPedal = s.cruiseActive ? 0.0 : 30.0;
      }
      break;
    }
    case Phase::Braking:
      accel = -1.6;
      targetTorque = -14.0;  // engine brake
      break;
  }
  s.speed = std::max(0.0, s.speed + accel * 3.6 * kStep);

  if (s.shiftLeft > 0.0) {
    s.shiftLeft -= kStep;
  } else if (s.phase == Phase::Drive && s.gear >= 1) {
    const bool onHill = t >= kHillFoot && t < kHillCrest;
    if (s.gear < kTopGear && s.GearRpm(s.gear) > 1550.0 && !(onHill && s.GearRpm(s.gear + 1) < 1250.0)) {
      ++s.gear;
      s.shiftLeft = 0.8;
    } else if (s.gear > 1 && s.GearRpm(s.gear) < (onHill ? 1250.0 : 1000.0)) {
      --s.gear;
      s.shiftLeft = 0.6;
    }
  } else if (s.phase == Phase::Braking) {
    if (s.speed < 6.0)
      s.gear = 0;
    else if (s.gear > 1 && s.GearRpm(s.gear) < 950.0)
      --s.gear;
  }

  // Engine speed.
  double rpm = 0.0;
  if (s.phase == Phase::Cranking)
    rpm = t < kEngineStart + 0.8 ? 180.0 : 900.0;
  else if (s.phase != Phase::Off && s.gear >= 1 && s.speed > 0.0)
    rpm = std::max(s.GearRpm(s.gear), s.phase == Phase::Drive ? 850.0 : kIdleRpm);
  else if (s.phase != Phase::Off)
    rpm = kIdleRpm;
  if (s.shiftLeft > 0.0 && s.gear >= 1)
    rpm = std::max(kIdleRpm, s.rpm - 400.0 * kStep / 0.8);  // falling to the new gear
  if (rpm > 0.0 && s.phase != Phase::Cranking) rpm += 4.0 * wobble.Next();
  s.rpm = std::floor(rpm * 4.0 + 0.5) / 4.0;  // J1708 carries quarter revolutions

  s.torque += (targetTorque - s.torque) * 0.4;
  if (s.phase != Phase::Off) s.torque += 1.5 * wobble.Next();
  s.pedal += (targetPedal - s.pedal) * 0.5;

  // Fuel, distance and hours.
  s.fuelRate = s.phase == Phase::Off || s.torque <= 0.0 ? 0.0 : 2.2 + 0.00033 * s.rpm * s.torque;
  s.fuelLitres += s.fuelRate * kStep / 3600.0;
  std::copy(s.recentFuel + 1, s.recentFuel + 10, s.recentFuel);
  s.recentFuel[9] = s.fuelRate;
  s.reportedFuelRate = 0.0;
  for (const double rate : s.recentFuel) s.reportedFuelRate += rate / 10.0;
  s.distanceKm += s.speed * kStep / 3600.0;

  // Temperatures: the thermostat holds the coolant until the hill is too much for the radiator.
  s.coolant = Keyframes({{0, 58}, {5, 61}, {100, 85}, {175, 88}, {252, 105}, {260, 104.5}, {290, 93}, {350, 90}}, t);
  s.oil = Keyframes({{0, 48}, {5, 51}, {100, 92}, {175, 100}, {255, 119}, {290, 110}, {350, 104}}, t);
  s.transOil = Keyframes({{0, 35}, {100, 62}, {260, 84}, {350, 80}}, t);
  if (s.coolant >= kFaultOnCelsius) s.fault = s.faultSeen = true;
  if (s.coolant < kFaultOffCelsius) s.fault = false;
  if (s.coolant > 98.0) s.fan = true;
  if (s.coolant < 92.0) s.fan = false;
  // Boost, fuel rate and load rise and fall together: boost is the reported fuel rate's share of
  // what the engine burns beyond idling (2.2 l/h), 4.44 kPa per l/h.
  s.boost = std::max(0.0, s.reportedFuelRate - 2.2) * 4.44;
  const double exhaustTarget = s.phase == Phase::Off ? 20.0 : 180.0 + 3.6 * std::max(s.torque, 0.0);
  s.exhaust += (exhaustTarget - s.exhaust) * 0.02;
}

std::string Line(uint32_t pgn, const Bytes& data, uint8_t source = 0) {
  return BoxLines::J1939Frame(source, pgn, data) + "\r\n";
}

std::string EngineController1(const Truck& s) {
  const uint32_t rpm = Raw(s.rpm, 0.125);
  const uint8_t torque = static_cast<uint8_t>(Raw(s.torque, 1.0, -125.0, 250));
  return Line(61444, {0xF1, torque, torque, Lo(rpm), Hi(rpm), 0x00, 0xF0, torque});
}

std::string CruiseAndSpeed(const Truck& s) {
  const uint32_t speed = Raw(s.speed, 1.0 / 256.0);
  const uint8_t bits =
      static_cast<uint8_t>((s.cruiseActive ? 0x01 : 0x00) | (s.cruiseSwitch ? 0x04 : 0x00) | (s.brake ? 0x10 : 0x00));
  const uint8_t parking = s.parkingBrake ? 0xF7 : 0xF3;
  return Line(65265,
              {parking, Lo(speed), Hi(speed), bits, 0x00, static_cast<uint8_t>(s.cruiseSwitch ? 100 : 0), 0xFF, 0xFF});
}

std::string EngineMessage(const Truck& s) {  // J1708, MID 128
  const uint32_t mph2 = Raw(s.speed / 1.609344, 0.5, 0.0, 255);
  const uint32_t fahrenheit = Raw(s.coolant * 1.8 + 32.0, 1.0, 0.0, 255);
  const uint32_t rpm = Raw(s.rpm, 0.25, 0.0, 0xFFFF);
  return BoxLines::J1708Message({128, 84, Lo(mph2), 110, Lo(fahrenheit), 190, Lo(rpm), Hi(rpm)}) + "\r\n";
}

std::string EngineTemperature(const Truck& s) {
  const uint32_t oil = Raw(s.oil, 0.03125, -273.0);
  return Line(65262, {static_cast<uint8_t>(Raw(s.coolant, 1.0, -40.0, 250)),
                      static_cast<uint8_t>(Raw(35.0 + s.coolant / 10.0, 1.0, -40.0, 250)), Lo(oil), Hi(oil), 0xFF, 0xFF,
                      static_cast<uint8_t>(Raw(38.0 + s.boost / 20.0, 1.0, -40.0, 250)), 0xFF});
}

std::string EngineController2(const Truck& s) {
  const uint8_t load = static_cast<uint8_t>(Raw(std::max(s.torque, 0.0), 1.0, 0.0, 250));
  return Line(61443, {0xF0, static_cast<uint8_t>(Raw(s.pedal, 0.4, 0.0, 250)), load, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
}

std::string Transmission(const Truck& s) {
  const uint8_t range = s.gear == 0 ? 'N' : 'D';
  const uint32_t ratio = s.gear == 0 ? 0 : Raw(kGearRatios[s.gear - 1], 0.001);
  return Line(61445,
              {static_cast<uint8_t>(125 + s.gear), Lo(ratio), Hi(ratio), static_cast<uint8_t>(125 + s.gear), range,
               0xFF, range, 0xFF},
              3);
}

std::string FuelEconomy(const Truck& s) {
  const uint32_t rate = Raw(s.reportedFuelRate, 0.05);
  const uint32_t instant = s.reportedFuelRate > 0.0 ? Raw(s.speed / s.reportedFuelRate, 1.0 / 512.0) : 0;
  return Line(65266, {Lo(rate), Hi(rate), Lo(instant), Hi(instant), 0xFF, 0xFF,
                      static_cast<uint8_t>(Raw(s.pedal, 0.4, 0.0, 250)), 0xFF});
}

std::string FluidLevelsAndPressures(const Truck& s) {
  const uint8_t oilPressure = static_cast<uint8_t>(s.rpm > 0.0 ? Raw(150.0 + 0.15 * s.rpm, 4.0, 0.0, 250) : 0);
  const uint32_t crankcase = Raw(0.5, 1.0 / 128.0, -250.0);
  return Line(65263, {100, 0xFF, 225, oilPressure, Lo(crankcase), Hi(crankcase), 50, 250});
}

std::string InletAndExhaust(const Truck& s) {
  const uint32_t exhaust = Raw(s.exhaust, 0.03125, -273.0);
  return Line(65270, {0xFF, static_cast<uint8_t>(Raw(s.boost, 2.0, 0.0, 250)),
                      static_cast<uint8_t>(Raw(30.0 + s.boost / 10.0, 1.0, -40.0, 250)), 197, 30, Lo(exhaust),
                      Hi(exhaust), 0xFF});
}

std::string Odometer(const Truck& s) {
  Bytes data = Le32(Raw(kStartOdometerKm + s.distanceKm, 0.005, 0.0, 0xFAFFFFFF));
  const Bytes trip = Le32(Raw(s.distanceKm, 0.005, 0.0, 0xFAFFFFFF));
  data.insert(data.end(), trip.begin(), trip.end());
  return Line(65217, data);
}

std::string Diagnostics(const Truck& s) {
  if (s.fault) return Line(65226, {0x04, 0xFF, 110, 0x00, 16, 0x01, 0xFF, 0xFF});  // amber lamp, SPN 110 FMI 16
  return Line(65226, {0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF});
}

// --- The tire monitor ---

// Pressure (psi) of a tire: steer tires 110, drive tires 105, trailer tires 100 when cold, a few
// psi more as they warm; the leaking one loses air at a steady rate.
double TirePsi(int slot, double t) {
  const double cold = slot < 2 ? 110.0 : slot < 6 ? 105.0 : 100.0;
  const double psi = cold + 3.0 * std::min(t, kTiresWarmAfter) / kTiresWarmAfter;
  return slot == kLeakingTire && t > kLeakStart ? psi - (t - kLeakStart) * kLeakPsiPerSecond : psi;
}

// Temperature as the monitor reports it (2.5 a count): 70 cold, 100 warm, the soft tire hotter.
double TireTemperature(int slot, double t) {
  const double warm = 70.0 + 30.0 * std::min(t, kTiresWarmAfter) / kTiresWarmAfter;
  return slot == kLeakingTire ? warm + 0.1 * std::max(0.0, t - kLeakStart) : warm;
}

std::string TireLine(const Bytes& midAndData) { return BoxLines::J1708Message(midAndData) + "\r\n"; }

// PID 211 or 210 for every sensor.
std::string TireList(uint8_t pid, double t) {
  Bytes values;
  for (int slot = 0; slot < kTireSensors; ++slot)
    values.push_back(static_cast<uint8_t>(pid == 211 ? Raw(TirePsi(slot, t), 0.6, 0.0, 253)
                                                     : Raw(TireTemperature(slot, t), 2.5, 0.0, 253)));
  return TireLine(BoxLines::TireSlotBytes(kTireMonitor, pid, values));
}

// The monitor's report of one sensor, as it places it.
std::string TireSensorReport(int slot, double t) {
  BoxLines::TireReport report;
  report.slot = static_cast<uint8_t>(slot);
  report.id[0] = 0x5A;
  report.id[1] = 0x10;
  report.id[2] = static_cast<uint8_t>(slot + 1);
  report.pressure = static_cast<uint8_t>(Raw(TirePsi(slot, t), 0.6, 0.0, 253));
  report.state = 1;
  report.position = static_cast<uint8_t>(slot);
  report.percent = 98;
  report.count = 0;
  return TireLine(BoxLines::TireSensorReport(kTireMonitor, report));
}

// The leaking tire's status while it is low: CAUTION (flags 0) or ALARM (flags 1). Empty while
// its pressure is good.
std::string LeakStatus(double t) {
  const double psi = TirePsi(kLeakingTire, t);
  if (psi >= kTireCautionPsi) return {};
  const uint8_t flags = psi < kTireAlarmPsi ? 0x01 : 0x00;
  return TireLine(BoxLines::TireStatusPairs(kTireMonitor, {{static_cast<uint8_t>(kLeakingTire + 18), flags}}));
}

// What the monitor sends in a step: the ten sensor reports in the first five seconds, the
// pressures every 3 s, the temperatures every 15 s, and a low tire's status every 5 s (well within
// the 15 s that a status holds).
std::string TireTraffic(int step, double t) {
  std::string text;
  if (step < 5 * kTireSensors && step % 5 == 3) text += TireSensorReport(step / 5, t);
  if (step % 30 == 19) text += TireList(211, t);
  if (step % 150 == 129) text += TireList(210, t);
  if (step % 50 == 39) text += LeakStatus(t);
  return text;
}

// The slow groups, one after another.
std::string SlowGroup(const Truck& s, int turn) {
  switch (turn % 9) {
    case 0: {
      Bytes data = Le32(Raw(kStartHours + s.t / 3600.0, 0.05, 0.0, 0xFAFFFFFF));
      const Bytes revolutions = Le32(Raw(kStartHours * 90.0, 1.0, 0.0, 0xFAFFFFFF));
      data.insert(data.end(), revolutions.begin(), revolutions.end());
      return Line(65253, data);
    }
    case 1: {
      Bytes data = Le32(Raw(s.fuelLitres, 0.5, 0.0, 0xFAFFFFFF));
      const Bytes total = Le32(Raw(kStartFuelLitres + s.fuelLitres, 0.5, 0.0, 0xFAFFFFFF));
      data.insert(data.end(), total.begin(), total.end());
      return Line(65257, data);
    }
    case 2:
      return FluidLevelsAndPressures(s);
    case 3: {
      const uint32_t volts = Raw(s.phase == Phase::Off || s.phase == Phase::Cranking ? 12.4 : 14.1, 0.05);
      return Line(65271, {0xFF, 0xFF, Lo(volts), Hi(volts), Lo(volts), Hi(volts), Lo(volts), Hi(volts)});
    }
    case 4: {
      const double level = kStartFuelLevel - s.fuelLitres / kTankLitres * 100.0;
      return Line(65276, {0xFF, static_cast<uint8_t>(Raw(level, 0.4, 0.0, 250)), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    }
    case 5: {
      const uint32_t ambient = Raw(18.0, 0.03125, -273.0);
      return Line(65269, {197, 0xFF, 0xFF, Lo(ambient), Hi(ambient), 58, 0xFF, 0xFF});
    }
    case 6: {
      const uint32_t oil = Raw(s.transOil, 0.03125, -273.0);
      return Line(65272, {0xFF, 0xFF, 0xFF, 0xFF, Lo(oil), Hi(oil), 0xFF, 0xFF}, 3);
    }
    case 7: {
      const uint8_t braking = static_cast<uint8_t>(s.brake && s.speed > 20.0 ? 125 - 40 : 125);
      return Line(61440, {0xF0, braking, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 15);
    }
    default: {
      const uint8_t fan = s.fan ? 250 : 0;
      return Line(65213, {fan, static_cast<uint8_t>(s.fan ? 0xF0 : 0xF1), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    }
  }
}

std::string MakeDrive() {
  std::string text;
  Truck s;
  Wobble wobble;
  int slowTurn = 0;
  const int steps = static_cast<int>(kDuration / kStep);
  for (int step = 0; step < steps; ++step) {
    s.t = step * kStep;
    Advance(s, wobble);
    // Nothing before the key is turned, apart from the box's own silence.
    const bool engineRuns = s.phase != Phase::Off;
    switch (step % 10) {
      case 0:
        text += EngineController1(s) + CruiseAndSpeed(s);
        if (engineRuns) text += EngineMessage(s);
        break;
      case 1:
        text += EngineTemperature(s);
        break;
      case 2:
        text += EngineController1(s) + Transmission(s);
        break;
      case 3:  // fuel rate, load and boost of the same moment, one after another
        text += FuelEconomy(s) + EngineController2(s) + InletAndExhaust(s);
        break;
      case 4:
        text += Odometer(s) + CruiseAndSpeed(s);
        break;
      case 5:
        text += EngineController1(s);
        if (engineRuns) text += EngineMessage(s);
        break;
      case 6:
        text += Diagnostics(s) + SlowGroup(s, slowTurn++);
        break;
      case 7:
        text += EngineController1(s) + CruiseAndSpeed(s);
        break;
      default:
        text += SlowGroup(s, slowTurn++);
        break;
    }
    text += TireTraffic(step, s.t);
  }
  if (!s.faultSeen) std::fprintf(stderr, "the drive never reports its coolant fault\n");
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const GeneratorArgs args = ReadGeneratorArgs(argc, argv, TYRNA_SOURCE_DIR "/resources/demo/demo-drive.txt");
  const std::string drive = MakeDrive();
  if (WriteOrCheck(args.path, drive, args.check, "tyrna_make_demo_drive") != 0) return 1;
  if (!args.check)
    std::printf("wrote %s: %zu bytes, %.0f s of replay\n", args.path.c_str(), drive.size(), drive.size() / 500.0);
  return 0;
}
