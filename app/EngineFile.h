#pragma once
// Engine files (*.eng) in the program's "Additional Engines" folder: 72 bytes, twelve engine
// speeds in rpm, then the twelve torques in ft-lb and the twelve horsepowers at those speeds,
// each an unsigned 16-bit number, least significant byte first (EngineCurve's layout).
//
// The curve is read into a copy of the current one and then published whole, so the reader
// thread never sees half a curve. A file shorter than 72 bytes fills only the values its bytes
// reach; the rest keep what the curve held. Files are opened read-only: an engine folder the user
// cannot write to still loads. No Qt; user-interface thread.

#include <cstddef>
#include <string>

struct EngineCurve;
class SharedEngineCurve;

class EngineFile {
public:
  static constexpr size_t kSize = 72;
  static constexpr const char* kExtension = ".eng";

  // The file name alone: the text after the last '/' or '\' (the whole text when it has none),
  // so an engine name never leads out of the engines folder.
  static std::string BaseName(const std::string& name);

  // Reads up to kSize bytes of the regular file at path over curve, byte by byte in the file's
  // layout. False, and curve unchanged, when the file cannot be opened or is not a regular file.
  static bool Read(const std::string& path, EngineCurve& curve);

  // The engine name's file in enginesDir (a folder with its trailing '/'), by its base name, read
  // over the current curve of target and published to it whole. False when the file cannot be
  // opened; target is then unchanged.
  static bool Load(const std::string& enginesDir, const std::string& engineName, SharedEngineCurve& target);
};
