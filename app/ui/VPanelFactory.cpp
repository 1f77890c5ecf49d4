/*
 * Maps a panel type code to the functions that build a panel of that class, through one table,
 * kClasses, searched linearly by code. Make<T> builds a T from a PanelOrigin. Copy<T> builds a T
 * as pasted and copies the settings of a source that is really a T, giving null otherwise. Create
 * and CreateCopy look the code up and call the entry's function inside a DeferMessages scope,
 * while CanCreate only looks it up. Entries with a null copier can be created but not copied.
 */
#include "app/ui/VPanelFactory.h"

#include "app/ui/kit/QtUserInterface.h"
#include "gauges/ui/VBmpPanel.h"
#include "gauges/ui/VClockPanel.h"
#include "gauges/ui/VHistogram.h"
#include "gauges/ui/VMultiBar.h"
#include "gauges/ui/VOdometer.h"
#include "gauges/ui/VPanel.h"
#include "gauges/ui/VScanGauge.h"
#include "gauges/ui/VSimpleGauge.h"
#include "gauges/ui/VTankMinder.h"
#include "gauges/ui/VTextPanel.h"
#include "gauges/ui/VTransmissionGauge.h"
#include "tools/ui/VDiagAlarmPanel.h"
#include "tools/ui/VMessagePanel.h"
#include "tools/ui/VTirePanel.h"

namespace {

using Maker = std::unique_ptr<VPanel> (*)(const PanelOrigin& origin);
using Copier = std::unique_ptr<VPanel> (*)(const VPanel& source);

// T must be constructible from a PanelOrigin.
template <class T>
std::unique_ptr<VPanel> Make(const PanelOrigin& origin) {
  return std::make_unique<T>(origin);
}

// A pasted panel of class T with the settings of source, which must be a T.
template <class T>
std::unique_ptr<VPanel> Copy(const VPanel& source) {
  // The cast checks that the source really is a T; if the source's code points at another class's
  // entry, the result is null.
  const auto* pSource = dynamic_cast<const T*>(&source);
  if (!pSource) return nullptr;
  // The copy is built with the pasted origin first, and CopyFrom then gives it the source's
  // settings.
  auto panel = std::make_unique<T>(PanelOrigin::Pasted());
  panel->CopyFrom(*pSource);
  return panel;
}

struct PanelClass {
  char cType;
  Maker make;
  Copier copy;  // null: Paste Gauge does not take this class
};

// Find returns the first entry with a matching code, so a repeated code would hide every later
// entry with that code.
constexpr PanelClass kClasses[] = {
    {VPanel::kPlainType, Make<VPanel>, nullptr},
    {SimpleGaugeSettings::kType, Make<VSimpleGauge>, Copy<VSimpleGauge>},
    {ClockPanelSettings::kType, Make<VClockPanel>, Copy<VClockPanel>},
    {BmpPanelSettings::kType, Make<VBmpPanel>, Copy<VBmpPanel>},
    {TextPanelSettings::kType, Make<VTextPanel>, Copy<VTextPanel>},
    {DiagPanelSettings::kType, Make<VDiagAlarmPanel>, nullptr},
    {OdometerSettings::kType, Make<VOdometer>, Copy<VOdometer>},
    {TankMinderSettings::kType, Make<VTankMinder>, Copy<VTankMinder>},
    {ScanGaugeSettings::kType, Make<VScanGauge>, Copy<VScanGauge>},
    {TransmissionSettings::kType, Make<VTransmissionGauge>, Copy<VTransmissionGauge>},
    {MultiBarSettings::kType, Make<VMultiBar>, Copy<VMultiBar>},
    {HistogramSettings::kType, Make<VHistogram>, Copy<VHistogram>},
    {MessagePanelSettings::kType, Make<VMessagePanel>, Copy<VMessagePanel>},
    {TirePanelSettings::kType, Make<VTirePanel>, Copy<VTirePanel>},
};

const PanelClass* Find(char cType) {
  for (const PanelClass& c : kClasses)
    if (c.cType == cType) return &c;
  return nullptr;
}

}  // namespace

std::unique_ptr<VPanel> VPanelFactory::Create(char cType, const PanelOrigin& origin) {
  // A message box raised while a panel is built is shown once the building is over.
  const QtUserInterface::DeferMessages defer;
  const PanelClass* pClass = Find(cType);
  return pClass ? pClass->make(origin) : nullptr;
}

bool VPanelFactory::CanCreate(char cType) { return Find(cType) != nullptr; }

std::unique_ptr<VPanel> VPanelFactory::CreateCopy(const VPanel& source) {
  const QtUserInterface::DeferMessages defer;
  // The lookup uses the source's own m_cType. The result is null when no entry has that code or
  // the entry has no copier.
  const PanelClass* pClass = Find(source.m_cType);
  return pClass && pClass->copy ? pClass->copy(source) : nullptr;
}
