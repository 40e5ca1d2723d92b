#pragma once
// Authenticity of update packages: an Ed25519 signature over the package's bytes. The service
// publishes it beside the package (the package address + ".sig") as the Base64 text of the
// 64-byte signature. The public key is the deployment setting "UpdatePublicKey" (Base64 of the
// raw 32-byte key).

#include <QByteArray>
#include <QString>

// True when signature (the ".sig" text: Base64, surrounding white space allowed) is a valid
// signature of package under the deployment's public key. Anything else - no key configured, a
// key or signature of the wrong form, a signature of other bytes - gives false with the reason
// in error (when given).
bool VerifyPackageSignature(const QByteArray& package, const QByteArray& signature, QString* error = nullptr);
// The same check under an explicit public key (raw 32 bytes).
bool VerifyPackageSignature(const QByteArray& package, const QByteArray& signature, const QByteArray& publicKey,
                            QString* error);

// The ".sig" text (Base64 of the 64-byte signature) of package under privateKey (the raw
// 32-byte Ed25519 private key); empty with the reason in error when the key is unusable.
QByteArray SignPackage(const QByteArray& package, const QByteArray& privateKey, QString* error = nullptr);
// The raw 32-byte public key belonging to privateKey; empty when it is unusable.
QByteArray PackagePublicKey(const QByteArray& privateKey);
