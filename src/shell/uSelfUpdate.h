#pragma once
// The self-update launch after the package has been downloaded: the updater copied fresh into
// the private folder, the settings cache dropped and the skip list stored, the package checked,
// the updater started (elevated only when the program's folder is not writable).

#include <QString>
#include <QStringList>

enum class TUpdateLaunch { NoUpdater, BadPackage, NotStarted, Started };

// The updater program shipped next to this program; empty when it is not there.
QString ShippedUpdaterPath();
// Copies the shipped updater fresh into the private 0700 folder under a random name; empty when
// that fails.
QString PrivateUpdaterCopy();
// The package file a download goes to: the private folder + "~kx<random>.zip".
QString NewPackageFileName();
// Steps after the download: updater, settings, check and start. programPath is the executable
// the updater starts again.
TUpdateLaunch LaunchUpdater(const QString& packageUrl, const QString& packageFile, const QString& programPath);
