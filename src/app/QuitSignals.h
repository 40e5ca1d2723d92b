#pragma once
// How the program ends when the system, not the user, asks it to: SIGTERM (a desktop session
// ending, kill, a service manager), SIGINT (Ctrl+C in a terminal), SIGHUP (the terminal gone) and
// the session manager's commit request. Each runs the quit routine on the main thread, from the
// message loop, so the program leaves its loop and shuts down the way a closed main window does:
// the page on show stores its settings, the data module writes the settings files and signs out.
//
// The signal handler only writes the signal's number into a pipe (async-signal-safe); a
// QSocketNotifier on the other end, read by the main thread's message loop, runs the routine. A
// second signal after the first ends the program at once, as if no handler were installed (a
// user pressing Ctrl+C twice, a service manager that lost patience). A signal that comes while
// the program shuts down after the user closed it is left unread: the shut-down goes on.
//
// Main thread only. The program entry installs it after the application object exists and
// removes it after the message loop has ended.

#include <functional>

namespace QuitSignals {
// Installs the handlers and the commit-request answer; quit runs once per request. False when
// the pipe cannot be made (the default handling of the signals stays).
bool Install(std::function<void()> quit);
// Restores the default handling of the signals and drops the routine.
void Uninstall();
// True once a request has arrived (also before the message loop ran: the entry then skips it).
bool Requested();
// The quit routine of the program: marks the application as terminating (waits and hand-backs
// end) and ends every running message loop, the main one last, without asking the user.
void QuitApplication();
}
