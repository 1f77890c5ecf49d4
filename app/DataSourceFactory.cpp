#include "app/DataSourceFactory.h"

#include "vehicle/J1708DataSource.h"

std::unique_ptr<J1708DataSource> DataSourceFactory::Create(const std::optional<std::string>& demoFile,
                                                           const std::string& portSetting) {
  // The replay source for a demonstration run is made here once the program has one; this
  // build has only the live link, which then serves a demonstration run too.
  (void)demoFile;
  auto source = std::make_unique<J1708DataSource>();
  source->SetPortName(portSetting);
  return source;
}
