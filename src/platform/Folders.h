#pragma once
// Folders the program keeps its files in, in place of the Windows special folders.

#include <QFileDevice>
#include <QString>

namespace Folders {
// The user's documents folder.
QString Documents();
// The common application-data folder, shared by all users (read only for us). Defaults to
// /etc/xdg; the deployment setting "CommonDataDir" moves it.
QString CommonAppData();
// The user's data folder of the program ($XDG_DATA_HOME/vornex, by default
// ~/.local/share/vornex): the program's own state files ("kxi", "kxitemp"). Created when missing.
QString Data();
// The file name in Data(). A file that an older version kept at formerPath (and none in Data()
// yet) is moved there first, once; when it cannot be moved it stays where it was and the name
// in Data() is returned all the same.
QString DataFile(const QString& name, const QString& formerPath);
// The persistent per-user folder that stands for the Windows temporary folder (HTML pages,
// distributions, the web cache). Created when missing; ends without a separator.
QString Temp();
// A private 0700 folder for executables and packages. Created when missing.
QString Private();
// The user's config folder, where vornex.conf may live.
QString Config();

// Read and write for the owner alone (mode 0600): files that hold a remembered password or the
// user's settings. A QSaveFile given these after open() commits a file of that mode, whatever
// the file it replaces had.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Makes path a file of mode OwnerOnly before a writer that keeps the mode of the file it
// replaces (QSettings) fills it: a missing file is created empty, a wider one narrowed. False
// when that cannot be done.
bool MakeOwnerOnly(const QString& path);
}
