/*
 * Appends the no-data part, then the logging part, to "Tyrna", each only when its text is
 * non-empty.
 */
#include "app/FrameTitle.h"

std::string FrameTitle::Of(const std::string& noData, const std::string& logFile) {
  std::string title = "Tyrna";
  if (!noData.empty()) title += " - No Data: " + noData;
  if (!logFile.empty()) title += " - Logging " + logFile;
  return title;
}
