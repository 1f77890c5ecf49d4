// Tyrna: the windowed program. Started in its working folder, where its data files live.

#include "app/ui/CTyrnaApp.h"
#include "app/ui/TerminationSignals.h"

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  const TerminationSignals endOnSignal;
  if (!app.InitInstance()) return 1;
  // A signal that came during start-up (inside a message box's loop) ends the program now.
  const int result = endOnSignal.LastSignal() != 0 ? 0 : app.exec();
  app.ExitInstance();
  return result;
}
