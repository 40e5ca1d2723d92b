#pragma once
// The program's life in order: explicit initialisation of the process-wide units, the windows,
// the message loop, then shut-down in reverse order.

class QApplication;

namespace AppEntry {
// Unit initialisation, before any window exists: the browser user agent, the request lock and
// the one-second server clock, the client identity.
void InitUnits();
// Unit finalisation, after every window has been destroyed, in reverse order.
void FinalizeUnits();
// Creates the data module and the windows, runs the message loop and tears everything down
// again; returns the exit code.
int Run(QApplication& app);
}
