#pragma once
// A fresh temporary folder made the working folder for the life of the object, as the program's
// files live in its working folder. The folder and everything in it go at the end.

#include <initializer_list>
#include <string>
#include <vector>

class TempWorkDir {
public:
  TempWorkDir();
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;
  ~TempWorkDir();

  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
  std::string m_previous;
};

// Whole-file helpers for tests.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
void MakeFolder(const std::string& path);

// The path of a file the program ships in resources/data/ of the source tree.
std::string ShippedDataPath(const std::string& name);
// Copies shipped data files into the working folder under their own names.
void CopyShippedData(std::initializer_list<const char*> names);
// Copies every file of resources/data/ into the working folder, as a first start finds them
// (scripts/seed seeds a real box's working folder so); returns their names.
std::vector<std::string> CopyAllShippedData();
// Seeds the working folder as scripts/seed does the demonstration's: the demonstration truck's
// meters, trip starts and first-start screens (resources/demo/seed/), then every file of
// resources/data/ of another name.
void CopyDemoSeed();
// The path of a file of the demonstration's seed (resources/demo/seed/).
std::string DemoSeedPath(const std::string& name);
// Copies the large shipped first-start screen into the working folder as `name`, with the files its
// panels read (the trip odometer's and tank minder's, the shipped files with ".trp." in their
// names, and the tire layout Tire-Data.xml), so that it loads as on a first start of a real box's
// folder.
void CopyShippedScreen(const std::string& name = "default.scr.xml");
