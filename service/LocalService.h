#pragma once
// The local stand-in of the application service: HTTP on the loopback address only, SQLite for
// its data. Speaks the long-key protocol at "/f/" and the short-key protocol at "/json/<agent>"
// with the client's own body and envelope classes, and serves the registered GET documents
// (ServiceRoutes.h).
//
//   vsvc::ServiceOptions opt;
//   opt.dbPath = dir.filePath("service.db");
//   vsvc::LocalService service(opt);
//   service.start();            // an ephemeral port
//   BaseUrl = service.baseUrl();

#include "ServiceRoutes.h"
#include "UpdateDocs.h"

#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vsvc {

// The key of short-key bodies that the local service and its test client share (a test value,
// not a secret of any real deployment).
extern const char* const kTestShortKey;
// The 8-character text shared with the filter service, test value.
extern const char* const kTestFilterText;
// The partner's cooperation number and the service's account word there (eight lower-case
// letters), test values; the service's own pages stand in for the partner's trade site.
extern const char* const kTestHezuoNo;
extern const char* const kTestPnKey;
// Our company number (6 digits) and account number (10 digits) at the chat service, test values;
// the service's own chat page stands in for it.
extern const char* const kTestChatCompanyId;
extern const char* const kTestChatAccounts;
// The most codes the filter service takes in one run: as many as the client's web filter sends
// before filtering. A form with more is answered with an error page.
constexpr size_t kMaxFilterCodes = 1000000;

// What one request may take. Every request has two deadlines counted from its first byte: its
// head (request line and headers) must have arrived by the first, its body by the second; the
// connection is dropped when either passes. Writing the reply may take as long as the second
// from its first byte. A head longer than headBytes or with more than headers header lines is
// refused with 431, a body longer than bodyBytes (announced or chunked) with 413. Requests are
// read whole before a worker takes them; workers requests are served at once.
struct RequestLimits {
    std::chrono::milliseconds head{10000};
    std::chrono::milliseconds request{60000};
    size_t headBytes = 64 * 1024;
    size_t headers = 100;
    uint64_t bodyBytes = 64 * 1024 * 1024;
    size_t workers = 64;
};

struct ServiceOptions {
    std::string dbPath;             // created when missing
    bool demo = true;               // demo accounts and demo data
    QString agentId = QStringLiteral("1");
    QString shortKey = QString::fromLatin1(kTestShortKey);
    // The service clock; the local time when empty.
    std::function<QDateTime()> clock;
    RequestLimits limits;
};

class LocalService {
public:
    explicit LocalService(ServiceOptions options);
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    // Opens the database, creates the tables (and the demo data), binds 127.0.0.1:port (0: a
    // free port) and starts listening on a thread of its own. False with errorString() when
    // any step fails.
    bool start(int port = 0);
    void stop();
    bool isRunning() const;
    int port() const;
    // "http://127.0.0.1:<port>"
    QString baseUrl() const;
    QString errorString() const;

    ServiceDb& db();
    QDateTime now() const;
    // The key pair that signs this service's update packages (made beside its database on the
    // first start); empty before start().
    const UpdateKeys& updateKeys() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The database of a service given none: "service.db" in the folder "vornex-service" of the
// user's data folder ($XDG_DATA_HOME, else ~/.local/share), which is made (mode 0700) when
// missing; its update-signing key is kept beside it. Throws DbError when the folder cannot be
// made.
std::string defaultDbPath();

// The client's settings file (vornex.conf) that points the program at a local service, with
// the public key (raw 32 bytes) that service signs its update packages with.
QString clientConfigText(int port, const QByteArray& updatePublicKey,
                         const QString& shortKey = QString::fromLatin1(kTestShortKey));
bool writeClientConfig(const QString& path, int port, const QByteArray& updatePublicKey,
                       const QString& shortKey = QString::fromLatin1(kTestShortKey));
}
