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
// program publishes one package when the environment variable VORNEX_SERVICE_UPDATE_PACKAGE
// names a file (version VORNEX_SERVICE_UPDATE_VERSION, default one above the client's own).

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace vsvc {

class ServiceDb;

// The key pair that signs the local service's packages: test values, never a real deployment's.
// Base64 of the raw 32-byte private key and public key.
extern const char* const kTestUpdatePrivateKey;
extern const char* const kTestUpdatePublicKey;

// Adds a version to the list. packageUrl beginning with "/" is answered relative to the
// address the client used. releasedMs is compared with the client's key (milliseconds since
// 1970 at UTC+8); a negative value lists the version for every client.
void publishVersion(ServiceDb& db, const QString& version, const QString& date, const QString& notes,
                    const QString& packageUrl, int64_t releasedMs);
// Stores a package under "/downloads/<name>" (replacing one of the same name) with its
// signature made with privateKey (raw 32 bytes; the test key when empty). Returns the path.
QString publishPackage(ServiceDb& db, const QString& name, const QByteArray& package,
                       const QByteArray& privateKey = QByteArray());
// Stores a package with the given ".sig" text as it stands.
QString storePackage(ServiceDb& db, const QString& name, const QByteArray& package, const QByteArray& signature);
}
