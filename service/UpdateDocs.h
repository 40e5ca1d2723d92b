#pragma once
// Versions and update packages of the local service.
//
//   GET /news/version/1/<key>   {"result": [{"u", "v", "d", "i"}, ...]}: the versions released
//                               after the client's link time (key: milliseconds since 1970 at
//                               UTC+8), newest first
//   GET /downloads/<name>       a published package
//   GET /downloads/<name>.sig   its signature (Base64 of the Ed25519 signature of its bytes)
//
// A fresh service lists no versions. Tests publish them with the functions below; the service
// program publishes one package, signed with its own key, when the environment variable
// VORNEX_SERVICE_UPDATE_PACKAGE names a file (version VORNEX_SERVICE_UPDATE_VERSION, default
// one above the client's own).

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>

namespace vsvc {

class ServiceDb;

// The Ed25519 key pair that signs the service's packages, raw 32 bytes each. Every service
// database has its own: the service makes it when it first starts on that database and keeps
// the private key beside it in updateKeyPath() (Base64 text, readable by its owner only). The
// client trusts the public key it finds in its settings (writeClientConfig, LocalService.h).
struct UpdateKeys {
    QByteArray privateKey;
    QByteArray publicKey;
};

// "<database file>.update-key"
QString updateKeyPath(const std::string& dbPath);
// The key pair of the database at dbPath, made when it has none (two processes making it at
// once end with the same pair). Throws DbError when the file cannot be read, made, is damaged
// or is open to other users (any permission for group or others, as ssh refuses a private key);
// a database that is no file (":memory:") has no key file and is refused.
UpdateKeys loadUpdateKeys(const std::string& dbPath);

// Adds a version to the list. packageUrl beginning with "/" is answered relative to the
// address the client used. releasedMs is compared with the client's key (milliseconds since
// 1970 at UTC+8); a negative value lists the version for every client.
void publishVersion(ServiceDb& db, const QString& version, const QString& date, const QString& notes,
                    const QString& packageUrl, int64_t releasedMs);
// Stores a package under "/downloads/<name>" (replacing one of the same name) with its
// signature made with privateKey (raw 32 bytes). Returns the path.
QString publishPackage(ServiceDb& db, const QString& name, const QByteArray& package, const QByteArray& privateKey);
// Stores a package with the given ".sig" text as it stands.
QString storePackage(ServiceDb& db, const QString& name, const QByteArray& package, const QByteArray& signature);
}
