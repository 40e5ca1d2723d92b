#pragma once
// Opening an address from the program or from outside data in the user's browser.

#include <QString>

// Opens an http or https address with a host in the user's browser, through UiServices;
// anything else is not opened. True when the browser was asked to open it.
bool OpenInBrowser(const QString& url);
