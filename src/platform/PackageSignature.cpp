/*
 * Signs byte arrays and checks signatures with OpenSSL's Ed25519. Verification starts from the
 * configured key text or from a raw key; the first form decodes the text and hands over to the
 * second, so both share one check. Signing and deriving the public key both build their key object
 * through PrivateKey. Failures end in false or an empty result, with nothing thrown here.
 */
#include "platform/PackageSignature.h"

#include "platform/DeploySettings.h"

#include <openssl/evp.h>

#include <memory>

namespace {
constexpr int KeySize = 32;
constexpr int SignatureSize = 64;

// Lets unique_ptr release the OpenSSL key on every early return.
struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// Returns false in every case, so a bool check can report its reason and leave in one statement;
// SignPackage ignores the result and returns an empty array instead.
bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Strict Base64: any character outside the alphabet makes the text unreadable.
bool DecodeBase64(const QByteArray& text, QByteArray& out)
{
    // Trimming comes first because the strict decoder would reject the line break that may end a
    // signature text.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    out = *decoded;
    return true;
}

// Gives a null pointer for a key of the wrong length or one OpenSSL refuses; callers must test it
// before use. The length check also keeps OpenSSL from reading past a short array.
PkeyPtr PrivateKey(const QByteArray& raw)
{
    if (raw.size() != KeySize)
        return {};
    return PkeyPtr(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(raw.constData()), KeySize));
}
}

bool VerifyPackageSignature(const QByteArray& package, const QByteArray& signature, QString* error)
{
    const QString keyText = Deploy::value(QStringLiteral("UpdatePublicKey")).trimmed();
    if (keyText.isEmpty())
        return Fail(error, QStringLiteral("no update-signing key is configured"));
    QByteArray key;
    // Size is checked after decoding: 32 bytes are 44 Base64 characters, so the text length is not
    // the key length.
    if (!DecodeBase64(keyText.toLatin1(), key) || key.size() != KeySize)
        return Fail(error, QStringLiteral("the update-signing key is not a Base64 Ed25519 key"));
    return VerifyPackageSignature(package, signature, key, error);
}

bool VerifyPackageSignature(const QByteArray& package, const QByteArray& signature, const QByteArray& publicKey,
                            QString* error)
{
    if (publicKey.size() != KeySize)
        return Fail(error, QStringLiteral("the public key is not 32 bytes"));
    QByteArray sig;
    if (!DecodeBase64(signature, sig) || sig.size() != SignatureSize)
        return Fail(error, QStringLiteral("the signature is not the Base64 text of 64 bytes"));
    PkeyPtr pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                             reinterpret_cast<const unsigned char*>(publicKey.constData()), KeySize));
    MdCtxPtr ctx(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing; for the same reason the whole
    // package goes into one call instead of being fed in pieces.
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return Fail(error, QStringLiteral("the public key cannot be used"));
    // The result is 1 for a match, 0 for a mismatch and may be negative on an error, so testing
    // for non-zero would accept errors as valid.
    const int rc = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.constData()), sig.size(),
                                    reinterpret_cast<const unsigned char*>(package.constData()), package.size());
    if (rc != 1)
        return Fail(error, QStringLiteral("the signature does not match the package"));
    return true;
}

QByteArray SignPackage(const QByteArray& package, const QByteArray& privateKey, QString* error)
{
    PkeyPtr pkey = PrivateKey(privateKey);
    MdCtxPtr ctx(EVP_MD_CTX_new());
    if (!pkey || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) {
        Fail(error, QStringLiteral("the private key cannot be used"));
        return {};
    }
    unsigned char sig[SignatureSize];
    // Goes in as the room in the buffer and comes back as the bytes written, which must again be
    // 64.
    size_t sigLen = sizeof sig;
    if (EVP_DigestSign(ctx.get(), sig, &sigLen, reinterpret_cast<const unsigned char*>(package.constData()),
                       package.size()) != 1 || sigLen != SignatureSize) {
        Fail(error, QStringLiteral("signing failed"));
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(sig), SignatureSize).toBase64();
}

QByteArray PackagePublicKey(const QByteArray& privateKey)
{
    PkeyPtr pkey = PrivateKey(privateKey);
    if (!pkey)
        return {};
    unsigned char pub[KeySize];
    size_t len = sizeof pub;
    if (EVP_PKEY_get_raw_public_key(pkey.get(), pub, &len) != 1 || len != KeySize)
        return {};
    return QByteArray(reinterpret_cast<const char*>(pub), KeySize);
}
