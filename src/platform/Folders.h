#pragma once
// Folders the program keeps its files in, in place of the Windows special folders.

#include <QString>

namespace Folders {
// The user's documents folder.
QString Documents();
// The common application-data folder, shared by all users (read only for us). Defaults to
// /etc/xdg; the deployment setting "CommonDataDir" moves it.
QString CommonAppData();
// The persistent per-user folder that stands for the Windows temporary folder ("kxi", HTML
// pages, distributions). Created when missing; ends without a separator.
QString Temp();
// A private 0700 folder for executables and packages. Created when missing.
QString Private();
// The user's config folder, where vornex.conf may live.
QString Config();
}
