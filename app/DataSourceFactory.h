#pragma once
// Makes the data source for a run. A command line with "demo=" asks for the recorded drive it
// names; otherwise the source is the live link to the box on the configured port.

#include <memory>
#include <optional>
#include <string>

class J1708DataSource;

class DataSourceFactory {
public:
  // The source and its port name; not yet set up further (address, mode, delay) and not linked
  // to g_pDataSource.
  static std::unique_ptr<J1708DataSource> Create(const std::optional<std::string>& demoFile,
                                                 const std::string& portSetting);
};
