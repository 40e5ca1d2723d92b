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
// Qt's own texts (file dialogs, standard buttons, context menus) in Chinese, the language of
// the program's own: Qt's "qt_zh_CN" catalogue from Qt's translations folder (Debian package
// qt6-translations-l10n), installed on the application. False when it cannot be loaded; Qt's
// texts stay English then.
bool InstallQtTranslations(QApplication& app);
// Creates the data module and the windows, runs the message loop and tears everything down
// again; returns the exit code.
int Run(QApplication& app);
}
