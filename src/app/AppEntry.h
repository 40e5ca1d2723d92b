#pragma once
// The program's life in order: explicit initialisation of the process-wide units, the windows,
// the message loop, then shut-down in reverse order.

class QApplication;

namespace AppEntry {
// Unit initialisation, before any window exists.
void InitUnits();
// Unit finalisation, after every window has been destroyed.
void FinalizeUnits();
// Creates the windows and runs the message loop; returns the exit code.
int Run(QApplication& app);
}
