#include "app/DataSourceFactory.h"

#include "vehicle/link/DemoDataSource.h"
#include "vehicle/link/J1708DataSource.h"

std::unique_ptr<J1708DataSource> DataSourceFactory::Create(const std::optional<std::string>& demoFile,
                                                           const std::string& portSetting) {
  std::unique_ptr<J1708DataSource> source;
  if (demoFile) {
    // The recording's name exactly as typed: on this system another case is another file.
    source = std::make_unique<DemoDataSource>();
    source->SetPortName(*demoFile);
  } else {
    source = std::make_unique<J1708DataSource>();
    source->SetPortName(portSetting);
  }
  return source;
}
