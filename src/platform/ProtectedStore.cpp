/*
 * Encrypts and decrypts small values with AES-256-GCM under a key kept in a file. A text becomes
 * UTF-8, then sealed bytes, then Base64, and reading goes back the same way. Only protecting may
 * create the key; unprotecting just reads it, since a fresh key could not open an older value. The
 * key is cached with the path it came from, and one mutex guards the cache and the path override.
 */
#include "platform/ProtectedStore.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr char kFormat = 1;
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
// Bound to every value so that a text of another purpose never unprotects as ours.
constexpr char kContext[] = "vornex-protected-store";

QMutex g_lock;
QString g_keyPath;       // empty: the default path
QString g_cachedPath;
QByteArray g_cachedKey;

QString currentKeyPath()
{
    return g_keyPath.isEmpty() ? Folders::Private() + QStringLiteral("/protect.key") : g_keyPath;
}

QByteArray readKey(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Asking for one byte more than a key has exposes a file that is too long: it yields 33 bytes
    // and is refused like one that is too short.
    const QByteArray key = f.read(kKeyBytes + 1);
    return key.size() == kKeyBytes ? key : QByteArray();
}

// Writes a new key to a private temporary file and moves it into place. With replace false the
// move fails when another process has put a key there first (that key is then used).
bool writeNewKey(const QString& path, bool replace)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray key(kKeyBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeyBytes) != 1)
        return false;
    // The temporary file lies beside the target because rename and link work only within one file
    // system. mkstemp replaces the X's in place, so tmp then holds the real name.
    QByteArray tmp = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    const int fd = mkstemp(tmp.data());   // created with mode 0600
    if (fd < 0)
        return false;
    // The bytes are synced before the file gets its final name, so that a crash does not leave
    // that name on an incomplete key.
    bool ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0 && write(fd, key.constData(), kKeyBytes) == kKeyBytes
        && fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is closed even when an earlier
    // step failed.
    ok = close(fd) == 0 && ok;
    const QByteArray target = QFile::encodeName(path);
    if (ok)
        ok = replace ? rename(tmp.constData(), target.constData()) == 0 : link(tmp.constData(), target.constData()) == 0;
    // After link the key has two names and this removes the temporary one; after a successful
    // rename that name is already gone.
    unlink(tmp.constData());
    return ok;
}

// The key; created when create is set and there is none (or the file is unusable).
QByteArray key(bool create)
{
    // Held over reading and creating as well, so that two threads asking at once do not each make
    // a key.
    QMutexLocker lock(&g_lock);
    const QString path = currentKeyPath();
    if (g_cachedPath == path && !g_cachedKey.isEmpty())
        return g_cachedKey;
    QByteArray k = readKey(path);
    if (k.isEmpty() && create) {
        // A file that exists but gave no key is replaced; a missing one is created only if no
        // other process is faster. The second read decides the outcome: it finds our key or the
        // one that got there first.
        const bool exists = QFileInfo::exists(path);
        writeNewKey(path, exists);
        k = readKey(path);
    }
    if (!k.isEmpty()) {
        g_cachedPath = path;
        g_cachedKey = k;
    }
    return k;
}

// Frees the OpenSSL context on every early return. The allocation may fail, so users test ctx for
// null before the first call.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};

const unsigned char* bytes(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
unsigned char* bytes(QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); }
}

namespace ProtectedStore {

QByteArray protectBytes(const QByteArray& plain)
{
    const QByteArray k = key(true);
    if (k.isEmpty())
        return {};
    QByteArray nonce(kNonceBytes, Qt::Uninitialized);
    if (RAND_bytes(bytes(nonce), kNonceBytes) != 1)
        return {};
    CipherCtx c;
    QByteArray cipher(plain.size() + 16, Qt::Uninitialized);
    int len = 0, total = 0;
    // The order matters: cipher, nonce length, key with nonce, the context text, then the data. A
    // null output buffer marks the context as authenticated only, not encrypted; sizeof minus 1
    // leaves out its closing zero.
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, bytes(k), bytes(nonce)) != 1
        || EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(kContext),
                             int(sizeof kContext - 1)) != 1
        || EVP_EncryptUpdate(c.ctx, bytes(cipher), &len, bytes(plain), int(plain.size())) != 1)
        return {};
    total = len;
    if (EVP_EncryptFinal_ex(c.ctx, bytes(cipher) + total, &len) != 1)
        return {};
    total += len;
    cipher.truncate(total);
    QByteArray tag(kTagBytes, Qt::Uninitialized);
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1)
        return {};
    // Five plain bytes give 1 + 12 + 5 + 16 = 34 bytes, as GCM adds no padding. The result is
    // never empty on success, so an empty one means failure.
    return QByteArray(1, kFormat) + nonce + cipher + tag;
}

std::optional<QByteArray> unprotectBytes(const QByteArray& value)
{
    // The least size is 1 + 12 + 16 = 29 bytes, the form of an empty plain value. Testing it first
    // also keeps value[0] and the cuts below in range.
    if (value.size() < 1 + kNonceBytes + kTagBytes || value[0] != kFormat)
        return std::nullopt;
    const QByteArray k = key(false);
    if (k.isEmpty())
        return std::nullopt;
    const QByteArray nonce = value.mid(1, kNonceBytes);
    // What lies between nonce and tag: of 34 bytes, 34 - 1 - 12 - 16 = 5.
    const QByteArray cipher = value.mid(1 + kNonceBytes, value.size() - 1 - kNonceBytes - kTagBytes);
    QByteArray tag = value.right(kTagBytes);
    CipherCtx c;
    QByteArray plain(cipher.size() + 16, Qt::Uninitialized);
    int len = 0, total = 0;
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1
        || EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, bytes(k), bytes(nonce)) != 1
        || EVP_DecryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(kContext),
                             int(sizeof kContext - 1)) != 1
        || EVP_DecryptUpdate(c.ctx, bytes(plain), &len, bytes(cipher), int(cipher.size())) != 1)
        return std::nullopt;
    total = len;
    // The tag has to be set before the final call, which checks it. Until that succeeds the bytes
    // in plain are unverified and must not be handed out.
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1
        || EVP_DecryptFinal_ex(c.ctx, bytes(plain) + total, &len) != 1)
        return std::nullopt;   // wrong key or a damaged value
    total += len;
    plain.truncate(total);
    return plain;
}

QString protect(const QString& plain)
{
    const QByteArray p = protectBytes(plain.toUtf8());
    return p.isEmpty() ? QString() : QString::fromLatin1(p.toBase64());
}

std::optional<QString> unprotect(const QString& text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty text decodes without an error, so it is turned away separately.
    if (!decoded || text.trimmed().isEmpty())
        return std::nullopt;
    const auto plain = unprotectBytes(*decoded);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

QString keyFilePath()
{
    QMutexLocker lock(&g_lock);
    return currentKeyPath();
}

void setKeyFilePath(const QString& path)
{
    QMutexLocker lock(&g_lock);
    g_keyPath = path;
    // Clearing the cache makes the next use read the file again, even when the same path is set
    // once more.
    g_cachedPath.clear();
    g_cachedKey.clear();
}
}
