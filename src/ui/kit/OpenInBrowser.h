#pragma once
// Opening an address from the program or from outside data in the user's browser.

#include <QString>

class QUrl;
class QWidget;

// Opens an http or https address with a host in the user's browser, through UiServices;
// anything else is not opened. True when the browser was asked to open it. When no browser
// can be started the user is told so in a message box (owner: the window to centre it on) that
// shows the address, selected, to copy into a browser.
bool OpenInBrowser(const QString& url, QWidget* owner = nullptr);
bool OpenInBrowser(const QUrl& url, QWidget* owner = nullptr);
