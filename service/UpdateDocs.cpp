/*
 * Serves the list of client versions and the packages behind it from two database tables, and
 * signs packages with an Ed25519 key kept in a file beside the database. publishPackage signs the
 * bytes and hands them to storePackage, whose returned path goes into publishVersion as the link;
 * versionList later puts the client's base address before it, and download answers it.
 * loadUpdateKeys supplies the private key and makes the file on first use. The module registers
 * both tables, the two routes and a base-data step that runs this chain for a package file named
 * in the environment.
 */
#include "UpdateDocs.h"

#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "BuildInfo.h"
#include "platform/PackageSignature.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <openssl/evp.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vsvc {

namespace {
const std::string kSigSuffix = ".sig";
constexpr size_t kKeyBytes = 32;

// A new Ed25519 private key, raw.
QByteArray newPrivateKey()
{
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    QByteArray raw(int(kKeyBytes), Qt::Uninitialized);
    size_t len = kKeyBytes;
    // len goes in as the buffer's size and comes out as the bytes written, so the return value and
    // the length are both checked. A failed keygen leaves key null, which skips the call;
    // EVP_PKEY_free accepts null.
    const bool ok = key && EVP_PKEY_get_raw_private_key(key, reinterpret_cast<unsigned char*>(raw.data()), &len) == 1
                    && len == kKeyBytes;
    EVP_PKEY_free(key);
    if (!ok)
        throw DbError("cannot make an update-signing key");
    return raw;
}

// Writes a new key file at path unless one is there (then that one stands): the key goes into
// a file of its own, mode 0600, which is then linked to path, so a reader never sees a
// half-written key and of two makers the first wins.
void makeKeyFile(const std::string& path)
{
    const QByteArray text = newPrivateKey().toBase64() + '\n';
    // The process id and a random number keep two makers off each other's temporary file; O_EXCL
    // fails rather than reuse one that exists.
    const std::string temp = path + ".new." + std::to_string(::getpid()) + "." + std::to_string(QRandomGenerator::global()->generate64());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw DbError("cannot write " + temp + ": " + std::strerror(errno));
    // 32 key bytes become 44 Base64 characters plus the newline, so a full write returns 45. fsync
    // comes first so that the contents are on disk before path names them.
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    // link fails with EEXIST when path exists, where rename would replace the other maker's key.
    const int linked = written ? ::link(temp.c_str(), path.c_str()) : -1;
    // Saved here because unlink below may change errno.
    const int error = errno;
    ::unlink(temp.c_str());
    if (!written)
        throw DbError("cannot write " + temp);
    // EEXIST counts as success: another maker was first, and loadUpdateKeys goes on to read that
    // key.
    if (linked != 0 && error != EEXIST)
        throw DbError("cannot make " + path + ": " + std::strerror(error));
}

GetReply versionList(const GetRequest& req)
{
    // The route admits 1 to 18 digits, so the value fits int64_t and stoll cannot overflow.
    const int64_t key = std::stoll(req.matches[1]);
    // With key 1000, a row at 1000 is left out, one at 1001 is listed, and one at -1 is listed too
    // but sorts after the dated ones. Equal times go by id, latest insert first.
    const Json rows = req.db.query(
        "SELECT v, d, i, u FROM update_versions WHERE released_ms < 0 OR released_ms > ? "
        "ORDER BY released_ms DESC, id DESC",
        Json::array({key}));
    Json list = Json::array();
    for (const Json& row : rows) {
        std::string url = row["u"].get<std::string>();
        if (!url.empty() && url.front() == '/')
            url = req.baseUrl.toStdString() + url;
        list.push_back(Json{{"u", url}, {"v", row["v"]}, {"d", row["d"]}, {"i", row["i"]}});
    }
    return GetReply::result(list);
}

GetReply download(const GetRequest& req)
{
    std::string name = req.matches[1];
    const bool wantSig = name.size() > kSigSuffix.size() &&
                         name.compare(name.size() - kSigSuffix.size(), kSigSuffix.size(), kSigSuffix) == 0;
    if (wantSig) {
        const Json row = req.db.queryOne("SELECT sig FROM update_packages WHERE name = ?",
                                         Json::array({name.substr(0, name.size() - kSigSuffix.size())}));
        // Without such a row the whole name is tried as a package, since a package's own name may
        // end in ".sig".
        if (!row.is_null())
            return GetReply::bytes(row["sig"].get<std::string>(), "text/plain");
    }
    const Json row = req.db.queryOne("SELECT data FROM update_packages WHERE name = ?", Json::array({name}));
    if (row.is_null())
        return GetReply::notFound();
    // storePackage keeps the bytes as Base64 because they pass through JSON text, so they are
    // decoded before they go out.
    const QByteArray bytes = QByteArray::fromBase64(QByteArray::fromStdString(row["data"].get<std::string>()));
    return GetReply::bytes(bytes.toStdString(), "application/zip");
}

// The version one above the client's own ("2.6.0" gives "2.6.1").
QString nextVersion()
{
    return QStringLiteral("%1.%2.%3").arg(BuildInfo::VersionMajor).arg(BuildInfo::VersionMinor).arg(BuildInfo::VersionRelease + 1);
}
}

void publishVersion(ServiceDb& db, const QString& version, const QString& date, const QString& notes,
                    const QString& packageUrl, int64_t releasedMs)
{
    db.exec("INSERT INTO update_versions(v, d, i, u, released_ms) VALUES(?, ?, ?, ?, ?)",
            Json::array({version.toStdString(), date.toStdString(), notes.toStdString(), packageUrl.toStdString(),
                         releasedMs}));
}

QString storePackage(ServiceDb& db, const QString& name, const QByteArray& package, const QByteArray& signature)
{
    // The name is the primary key, so the old row goes as a whole and data and signature change
    // together.
    db.exec("INSERT OR REPLACE INTO update_packages(name, data, sig) VALUES(?, ?, ?)",
            Json::array({name.toStdString(), package.toBase64().toStdString(), signature.toStdString()}));
    return QStringLiteral("/downloads/") + name;
}

QString updateKeyPath(const std::string& dbPath)
{
    return QString::fromStdString(dbPath + ".update-key");
}

UpdateKeys loadUpdateKeys(const std::string& dbPath)
{
    // ":memory:" and "file:" URIs are SQLite names, not plain paths, so a key path cannot be built
    // by appending to them.
    if (dbPath.empty() || dbPath == ":memory:" || dbPath.rfind("file:", 0) == 0)
        throw DbError("the update-signing key is kept beside a database file, and \"" + dbPath + "\" is none");
    const QString path = updateKeyPath(dbPath);
    if (!QFile::exists(path))
        makeKeyFile(path.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError("cannot read " + path.toStdString());
    // A private key others can read or change is no longer private: refused, not used.
    struct stat st {};
    // fstat asks about the opened file, so the mode checked belongs to the very file that is read
    // below.
    if (::fstat(file.handle(), &st) != 0)
        throw DbError("cannot read " + path.toStdString() + ": " + std::strerror(errno));
    // Mode 0640 leaves 040 and is refused; 0600 and 0400 leave 0 and pass.
    if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        throw DbError("the update-signing key " + path.toStdString() + " is open to other users (mode " + mode
                      + "); it must be readable by its owner only: chmod 600 " + path.toStdString()
                      + ", or remove it to make a new key");
    }
    // The newline written by makeKeyFile must be trimmed first, as strict decoding rejects it.
    const auto raw = QByteArray::fromBase64Encoding(file.read(1024).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    UpdateKeys keys;
    if (raw && raw.decoded.size() == int(kKeyBytes)) {
        keys.privateKey = raw.decoded;
        keys.publicKey = PackagePublicKey(keys.privateKey);
    }
    // Covers both failures: text that does not decode to 32 bytes leaves publicKey empty, and so
    // does not pass. The file is not replaced by a new key.
    if (keys.publicKey.size() != int(kKeyBytes))
        throw DbError("the update-signing key " + path.toStdString() + " is damaged");
    return keys;
}

QString publishPackage(ServiceDb& db, const QString& name, const QByteArray& package, const QByteArray& privateKey)
{
    QString error;
    // Signing comes before storing, so a failure leaves the stored package as it was.
    const QByteArray signature = SignPackage(package, privateKey, &error);
    if (signature.isEmpty())
        throw DbError("cannot sign the package: " + error.toStdString());
    return storePackage(db, name, package, signature);
}

VORNEX_SERVICE_MODULE(registerUpdateDocs)
{
    registerSchema("CREATE TABLE IF NOT EXISTS update_versions(id INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT NOT NULL, "
                   "d TEXT NOT NULL, i TEXT NOT NULL, u TEXT NOT NULL, released_ms INTEGER NOT NULL)");
    registerSchema("CREATE TABLE IF NOT EXISTS update_packages(name TEXT PRIMARY KEY, data TEXT NOT NULL, "
                   "sig TEXT NOT NULL)");
    registerGetRoute("/news/version/1/([0-9]{1,18})", versionList);
    registerGetRoute("/downloads/(.+)", download);

    registerBaseData("update-package", [](ServiceDb& db, const QDate& today) {
        const QString path = qEnvironmentVariable("VORNEX_SERVICE_UPDATE_PACKAGE");
        if (path.isEmpty())
            return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw DbError("cannot read the update package " + path.toStdString());
        // The default applies only when the variable is unset.
        const QString version = qEnvironmentVariable("VORNEX_SERVICE_UPDATE_VERSION", nextVersion());
        const QString url = publishPackage(db, QStringLiteral("Orbalin/Orbalin.zip"), file.readAll(),
                                           loadUpdateKeys(db.path()).privateKey);
        // v is not unique in the table, so the old row is removed first; a repeated run with the
        // same version then lists it once.
        db.exec("DELETE FROM update_versions WHERE v = ?", Json::array({version.toStdString()}));
        publishVersion(db, version, today.toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("本地服务发布的升级包。"),
                       url, -1);
    });
}
}
