#pragma once
// The program-wide settings that Settings.xml keeps: the link to the box, the bus selection, the
// screen file, the gauge lock, the frame's window placement, the data logger's settings, the
// automatic restart of the link, the fuel-economy window, the engine file, the odometer
// parameter, automatic logging, the box model and its transmit delay, the periodic J1939
// requests, the Wi-Fi address and the engine model.
//
// The main view owns one ShellSettings and reads its members. Loading also sets g_bGaugeLock,
// g_byOdometerPid, g_byEngineModel and the data logger's settings; saving reads them back.
// The bus selection and the automatic restart belong to the link: they travel in
// m_nCommDatabus and m_bAutoRestart, which the view copies into the link's globals after
// LoadSettings and from them before SaveSettings. Likewise the window placement: the view puts
// the frame's current placement into m_placement before both calls (a Window-Placement attribute
// that is missing or not a number then leaves it as the frame has it) and applies m_placement
// after loading when m_bPlacementRead is set.

#include <cstdint>
#include <string>
#include <vector>

#include "app/WindowPlacement.h"
#include "platform/SaveError.h"

class VDataLog;

class ShellSettings {
public:
  static constexpr const char* kFileName = "Settings.xml";

  // The values the program starts with when no settings file can be read: the first serial port
  // and the engine that ships with the program.
  static constexpr const char* kDefaultPort = "/dev/ttyS0";
  static constexpr const char* kDefaultScreenFile = "default.scr.xml";
  static constexpr uint32_t kDefaultRollingBufferSize = 150;
  static constexpr const char* kDefaultEngineName = "Heavy Diesel 13L 450hp.eng";
  static constexpr uint8_t kDefaultOdometerPid = 245;
  static constexpr uint8_t kDefaultUsbDelay = 100;
  static constexpr const char* kDefaultIpAddress = "169.254.0.2";
  static constexpr uint32_t kDefaultIpPort = 51966;
  static constexpr uint8_t kDefaultEngineModel = 'C';

  enum class Source { MainFile, BackupFile, Defaults };

  // Reads Settings.xml, or its copy under backup/ when the file does not load (or holds no root
  // element), into the members, the globals named above and dataLog (which reads its own element
  // from the same document). When neither gives a document, sets the defaults and tells the user.
  // A file or copy that is damaged is moved aside as "<name>.bad" (or the next free name; listed
  // in m_keptAsBad), one that cannot be read is left as it is and kept from saves, and a copy
  // that loaded in place of a missing or damaged file is written back as the file (FileWithCopy);
  // the messages say so. An IP-Port that is no TCP port (beyond 65535, or below 0) gives the
  // default port, and the user is told. Returns where the settings came from.
  Source LoadSettings(VDataLog& dataLog);

  // Writes the whole file from the members, the globals and dataLog, first as Settings.xml and
  // then as its copy under backup/, each atomically. True when both were written; *pError, when
  // given, says why not.
  bool SaveSettings(const VDataLog& dataLog, SaveError* pError = nullptr) const;

  // The defaults above, for every setting that has one (the bus selection, the gauge lock and
  // the window placement have none and stay as they are).
  void SetDefaults(VDataLog& dataLog);

  std::string m_strPort = kDefaultPort;                       // the box's serial port
  int m_nCommDatabus = 0;                                     // buses accepted: 0 both, 1 J1708, 2 J1939
  std::string m_strScreenFileName = kDefaultScreenFile;       // the current screen file
  WindowPlacement m_placement;                                // the frame's placement
  bool m_bPlacementRead = false;                              // m_placement came from the file
  bool m_bAutoRestart = false;                                // also reopen a link gone silent
  uint32_t m_nRollingBufferSize = kDefaultRollingBufferSize;  // fuel-economy window length
  std::string m_strEngineName = kDefaultEngineName;           // engine file; empty when none
  bool m_bAutoDataLog = false;                                // start logging at start-up
  uint8_t m_byQubType = 0;                                    // 0 serial, 1 USB, 2 Wi-Fi
  uint8_t m_byUsbDelay = kDefaultUsbDelay;                    // ms between two bytes sent
  bool m_bRqstFuelmeter = false;                              // request fuel used every 5 s
  bool m_bRqstOdometer = false;                               // request vehicle distance every 5 s
  std::string m_strIpAddress = kDefaultIpAddress;             // the Wi-Fi box's address
  uint32_t m_nIpPort = kDefaultIpPort;                        // the Wi-Fi box's TCP port

  // The files the last LoadSettings moved aside, by their new names.
  std::vector<std::string> m_keptAsBad;
};
