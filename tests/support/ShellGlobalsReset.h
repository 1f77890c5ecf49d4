#pragma once
// The globals the shell's run time touches, put back as a fresh program has them: no catalogue,
// palette or vehicle objects, zero meters, no lock, nothing modified, the link and engine choices
// at their first-start values. Tests of the shell call it before and after each case.

void ResetShellGlobals();
