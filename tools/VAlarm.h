#pragma once
// An audible alarm: a rule on one parameter that plays a sound file when the parameter's value
// goes over (or under) a trigger value, once or repeatedly while that holds. The alarm pass
// (AlarmList) evaluates every alarm once a second and plays the sounds they request.
// User-interface thread only.

#include <cstdint>
#include <string>

class VParameter;

class VAlarm {
public:
  enum Relation : uint8_t { kOver = 0, kUnder = 1 };
  enum Repetition : uint8_t { kOnceOnly = 0, kEvery15Seconds = 1, kEveryMinute = 2, kRepeatContinuously = 3 };

  // A new alarm: road speed over 70, every 15 seconds, "ahooga.wav".
  VAlarm();
  virtual ~VAlarm() = default;

  // One evaluation (once a second): the condition on the parameter's current value, then the
  // active state, the count and the pending sound as the repetition says. A value below 0.1
  // never holds, nor does a value that is not there (the value store has none), a relation or a
  // parameter without a definition; a repetition other than the four never requests a sound.
  virtual void Evaluate();

  // Whether the condition holds for the value x.
  bool Condition(float x) const;

  std::string m_strFileName = "ahooga.wav";  // the sound: a full path or a name in the working folder
  uint16_t m_wPid = 84;                      // the parameter
  // Its definition as the last evaluation or edit found it; none when the catalogue has none.
  // Written only: a catalogue reload deletes what it points at, so readers look the PID up.
  VParameter* m_pParameter = nullptr;
  uint8_t m_byRelation = kOver;
  float m_fValue = 70.0f;  // the trigger value, in the parameter's English units
  uint8_t m_byRepetition = kEvery15Seconds;
  bool m_bActive = false;   // the condition held at the last evaluation
  uint16_t m_wCount = 0;    // evaluations since the last repeat of a repeating alarm
  bool m_bPending = false;  // a sound has been requested and not played yet
};
