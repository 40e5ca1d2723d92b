#pragma once
// Per-user protection of small secrets kept on disk (remembered passwords), in place of the
// system's per-user data protection: AES-256-GCM under a random key that only this user can
// read (a 0600 file in the private folder), a fresh random nonce for every value.
//
// A protected value is Base64 text: a format byte, the 12-byte nonce, the cipher text and the
// 16-byte tag. Anything that does not unprotect (another user's or machine's key, a damaged
// or foreign text, a lost key file) is reported as no value.

#include <QByteArray>
#include <QString>
#include <optional>

namespace ProtectedStore {
// The protected form of plain (empty text when protection is unavailable, e.g. the key file
// cannot be created). Creates the key file on first use.
QString protect(const QString& plain);
QByteArray protectBytes(const QByteArray& plain);
// The plain value, or nothing when text does not unprotect.
std::optional<QString> unprotect(const QString& text);
std::optional<QByteArray> unprotectBytes(const QByteArray& protectedBytes);

// The key file (tests point it elsewhere; an empty path restores the default).
QString keyFilePath();
void setKeyFilePath(const QString& path);
}
