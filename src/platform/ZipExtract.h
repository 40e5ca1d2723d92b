#pragma once
// Unpacking a zip package into a folder (stored and deflated entries). Every entry is checked
// before anything is written: an entry whose path is absolute or climbs out of the folder makes
// the whole package refused.

#include <QByteArray>
#include <QString>

// True when every entry was written below destDir; error receives the reason otherwise.
bool ExtractZip(const QString& zipFile, const QString& destDir, QString* error = nullptr);
// True when an entry name stays inside the folder it is unpacked to.
bool IsSafeZipEntryName(const QString& name);
