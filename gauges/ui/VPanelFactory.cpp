/*
 * Builds the panel whose class a type code names and hands its ownership to the caller; only the
 * plain panel and simple gauge codes are built, any other gives null.
 */
#include "gauges/ui/VPanelFactory.h"

#include "gauges/ui/VPanel.h"
#include "gauges/ui/VSimpleGauge.h"

std::unique_ptr<VPanel> VPanelFactory::Create(char cType, bool bNew, const tinyxml2::XMLDocument* pScreen,
                                              int nNumber) {
  switch (cType) {
    case VPanel::kPlainType:
      return std::make_unique<VPanel>(bNew, pScreen, nNumber);
    case SimpleGaugeSettings::kType:
      return std::make_unique<VSimpleGauge>(bNew, pScreen, nNumber);
    default:
      return nullptr;
  }
}
