// The local service's listener under slow and oversized requests, spoken to over raw loopback
// sockets the way a slow or hostile client speaks.
#include "FormDecoder.h"
#include "LocalService.h"
#include "UpdateDocs.h"

#include "base/wire/DcFun.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One connection to 127.0.0.1:port.
class RawClient {
public:
    // receiveBuffer: a small receive buffer for a client that reads slowly (0: the default).
    explicit RawClient(int port, int receiveBuffer = 0)
        : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        if (receiveBuffer > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }

    bool send(const std::string& bytes)
    {
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += size_t(n);
        }
        return true;
    }

    // Reads what arrives within wait; stops at the end of the connection (closed() is then
    // true) or, when headOnly, once a reply head has arrived.
    std::string receive(std::chrono::milliseconds wait, bool headOnly = false)
    {
        const Clock::time_point end = Clock::now() + wait;
        for (;;) {
            if (headOnly && m_received.find("\r\n\r\n") != std::string::npos)
                break;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, int(std::max<int64_t>(0, left))) <= 0)
                break;
            char buf[4096];
            const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) {
                m_closed = true;
                break;
            }
            m_received.append(buf, size_t(n));
        }
        return m_received;
    }
    bool closed() const { return m_closed; }

private:
    int m_fd;
    bool m_connected = false;
    bool m_closed = false;
    std::string m_received;
};

class RequestLimitsTest : public ::testing::Test {
protected:
    void start(vsvc::RequestLimits limits = {})
    {
        vsvc::ServiceOptions opt;
        opt.dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
        opt.demo = false;
        opt.limits = limits;
        service = std::make_unique<vsvc::LocalService>(opt);
        ASSERT_TRUE(service->start()) << service->errorString().toStdString();
    }

    // A complete request on a connection of its own; the reply as it arrived within 5 s.
    std::string ask(const std::string& request)
    {
        RawClient c(service->port());
        EXPECT_TRUE(c.connected());
        c.send(request);
        return c.receive(5s);
    }

    QTemporaryDir dir;
    std::unique_ptr<vsvc::LocalService> service;
};

const std::string kNormalRequest = "GET /news/cfg HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// A hundred clients that send their head a line at a time, a hundred that stop halfway through
// their head and a hundred that send their body a byte at a time hold none of the four workers
// from the others, and each is dropped once its head (or its body) has taken longer than allowed.
TEST_F(RequestLimitsTest, SlowClientsAreCutOffAndOthersAnswered)
{
    vsvc::RequestLimits limits;
    limits.head = 1000ms;
    limits.request = 3000ms;
    limits.workers = 4;
    start(limits);

    struct Case {
        const char* name;
        std::string opening;   // sent at once
        std::string trickle;   // sent every 250 ms after it
        std::chrono::milliseconds stillOpenAt;  // none was dropped before this
    };
    const Case cases[] = {
        {"head a line at a time", "GET /news/cfg HTTP/1.1\r\nHost: 127.0.0.1\r\n", "X-Slow: 1\r\n", 0ms},
        {"head stalled halfway", "GET /news/cfg HTTP/1.1\r\nHost: 127.", "", 0ms},
        {"body a byte at a time", "POST /f/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000\r\n\r\n", "x", 1800ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<RawClient>> slow;
        for (int k = 0; k < 100; ++k) {
            slow.push_back(std::make_unique<RawClient>(service->port()));
            ASSERT_TRUE(slow.back()->connected());
            ASSERT_TRUE(slow.back()->send(c.opening));
        }
        const Clock::time_point opened = Clock::now();
        std::this_thread::sleep_for(100ms);

        // Normal requests are answered while they are all open.
        for (int k = 0; k < 8; ++k) {
            const std::string reply = ask(kNormalRequest);
            EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
        }

        // Keep trickling until every slow client has been dropped (at most 8 s).
        size_t open = slow.size();
        while (open > 0 && Clock::now() - opened < 8s) {
            open = 0;
            for (auto& s : slow) {
                if (s->closed())
                    continue;
                s->receive(0ms);
                if (s->closed()) {
                    EXPECT_GE(Clock::now() - opened, c.stillOpenAt);
                    continue;
                }
                ++open;
                s->send(c.trickle);
            }
            std::this_thread::sleep_for(250ms);
        }
        EXPECT_EQ(open, 0u);
    }
}

// A client that stops reading its reply holds its worker no longer than a request may take.
TEST_F(RequestLimitsTest, AStalledReaderIsCutOff)
{
    vsvc::RequestLimits limits;
    limits.request = 1500ms;
    start(limits);
    const QByteArray package(16 * 1024 * 1024, 'p');
    const std::string path = vsvc::storePackage(service->db(), QStringLiteral("big.zip"), package, "sig").toStdString();

    RawClient client(service->port(), 4096);
    ASSERT_TRUE(client.send("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    std::this_thread::sleep_for(4s);
    const std::string reply = client.receive(5s);
    EXPECT_TRUE(client.closed());
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_LT(reply.size(), size_t(package.size()));
}

// A request whose body no handler would read is refused as soon as its head is in: the body is
// never sent here, so a reply at all shows it was not waited for. The connection then closes.
TEST_F(RequestLimitsTest, BodiesNobodyReadsAreRefusedUnread)
{
    start();
    struct Case {
        const char* name;
        std::string head;
        const char* status;
    };
    const Case cases[] = {
        {"form to an unknown path", "POST /no/such/form HTTP/1.1\r\nContent-Length: 60000000\r\n", "HTTP/1.1 404"},
        {"the same, waiting for 100 Continue",
         "POST /no/such/form HTTP/1.1\r\nContent-Length: 60000000\r\nExpect: 100-continue\r\n", "HTTP/1.1 404"},
        {"PUT to the protocol path", "PUT /f/ HTTP/1.1\r\nContent-Length: 1000\r\n", "HTTP/1.1 404"},
        {"GET with a body", "GET /news/cfg HTTP/1.1\r\nContent-Length: 1000\r\n", "HTTP/1.1 404"},
        {"form over the size limit", "POST /servlet/confirmBettingServlet HTTP/1.1\r\nContent-Length: 70000000\r\n",
         "HTTP/1.1 413"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(service->port());
        ASSERT_TRUE(client.send(c.head + "Host: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n"));
        const std::string reply = client.receive(5s, true);
        EXPECT_EQ(reply.rfind(c.status, 0), 0u) << reply.substr(0, 200);
        client.receive(5s);
        EXPECT_TRUE(client.closed());
    }
    // The service still answers.
    EXPECT_EQ(ask(kNormalRequest).rfind("HTTP/1.1 200", 0), 0u);
}

namespace {
// n header lines "X-Hk: vvv…" with values of the given width.
std::string headerLines(int n, size_t width)
{
    std::string lines;
    for (int k = 0; k < n; ++k)
        lines += "X-H" + std::to_string(k) + ": " + std::string(width, 'v') + "\r\n";
    return lines;
}
}

// A head past its limits, or a body past its limit or badly framed, is answered by a refusal
// and the connection closed: what follows on it (here a normal request) is never read as a
// request.
TEST_F(RequestLimitsTest, OversizedOrMalformedRequestsAreRefusedAndClosed)
{
    start();
    const std::string post = "POST /f/ HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    struct Case {
        const char* name;
        std::string request;
        const char* status;
    };
    const Case cases[] = {
        {"101 header lines", "GET /news/cfg HTTP/1.1\r\n" + headerLines(101, 8) + "\r\n", "HTTP/1.1 431"},
        {"head over 64 KB", "GET /news/cfg HTTP/1.1\r\n" + headerLines(9, 8000) + "\r\n", "HTTP/1.1 431"},
        {"head over 64 KB, no end yet", "GET /news/cfg HTTP/1.1\r\n" + headerLines(9, 8000), "HTTP/1.1 431"},
        {"header line over 8 KB", "GET /news/cfg HTTP/1.1\r\n" + headerLines(1, 9000) + "\r\n", "HTTP/1.1 431"},
        {"request line over 8 KB", "GET /news/cfg?x=" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 414"},
        {"malformed chunk size", post + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", "HTTP/1.1 400"},
        {"chunk without its CRLF", post + "Transfer-Encoding: chunked\r\n\r\n2\r\nabXY", "HTTP/1.1 400"},
        {"chunk announced over 64 MB", post + "Transfer-Encoding: chunked\r\n\r\n4000001\r\n", "HTTP/1.1 413"},
        {"length over 64 MB", post + "Content-Length: 67108865\r\n\r\n", "HTTP/1.1 413"},
        {"unknown transfer coding", post + "Transfer-Encoding: gzip, chunked\r\n\r\n", "HTTP/1.1 501"},
        {"length and chunked", post + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 400"},
        {"two lengths", post + "Content-Length: 3\r\nContent-Length: 4\r\n\r\n", "HTTP/1.1 400"},
        {"length not a number", post + "Content-Length: 3x\r\n\r\n", "HTTP/1.1 400"},
        {"bad request line", "GET /news/cfg\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(service->port());
        ASSERT_TRUE(client.connected());
        client.send(c.request + kNormalRequest);
        const std::string reply = client.receive(5s);
        EXPECT_EQ(reply.rfind(c.status, 0), 0u) << reply.substr(0, 200);
        EXPECT_EQ(reply.find("HTTP/1.1 200"), std::string::npos) << reply.substr(0, 400);
        EXPECT_TRUE(client.closed());
    }
    // At the limits the request is served.
    const std::string reply =
        ask("GET /news/cfg HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + headerLines(98, 8) + "\r\n");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
}

// A chunked body is refused with 413 as soon as it grows past 64 MB, not read to its end.
TEST_F(RequestLimitsTest, ChunkedBodyIsCutOffAtTheLimit)
{
    start();
    RawClient client(service->port());
    ASSERT_TRUE(client.send("POST /json/1 HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "100000\r\n" + std::string(1024 * 1024, 'x') + "\r\n";
    for (int k = 0; k < 65 && client.send(chunk); ++k) {
    }
    const std::string reply = client.receive(5s);
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply.substr(0, 200);
    EXPECT_TRUE(client.closed());
}

// Requests are read whole before they are served: a chunked form (with a chunk extension and a
// trailer) followed at once by a second request on the same connection, and a body sent after
// "100 Continue".
TEST_F(RequestLimitsTest, ChunkedContinuedAndPipelinedRequestsAreServed)
{
    start();
    const std::string form = "POST /servlet/confirmBettingServlet HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string body = "onS=1&minS=1&maxS=1&glKey=K&codes=3%2C3%2C3";
    const std::string kept = QStringLiteral("保留3注").toStdString();
    const auto chunk = [](const std::string& data, const std::string& extension = {}) {
        char size[20];
        std::snprintf(size, sizeof size, "%zx", data.size());
        return size + extension + "\r\n" + data + "\r\n";
    };

    RawClient chunked(service->port());
    chunked.send(form + "Transfer-Encoding: chunked\r\n\r\n" + chunk(body.substr(0, 10), ";part=1")
                 + chunk(body.substr(10, 25)) + chunk(body.substr(35)) + "0\r\nX-Trailer: 1\r\n\r\n" + kNormalRequest);
    std::string reply = chunked.receive(5s);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
    const size_t second = reply.find("HTTP/1.1 200", 1);
    EXPECT_NE(reply.find(kept), std::string::npos);
    EXPECT_LT(reply.find(kept), second);
    EXPECT_NE(second, std::string::npos) << reply;

    RawClient continued(service->port());
    continued.send(form + "Expect: 100-continue\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size())
                   + "\r\n\r\n");
    reply = continued.receive(5s, true);
    EXPECT_EQ(reply, "HTTP/1.1 100 Continue\r\n\r\n");
    continued.send(body);
    reply = continued.receive(5s);
    EXPECT_NE(reply.find("\r\n\r\nHTTP/1.1 200"), std::string::npos) << reply.substr(0, 200);
    EXPECT_NE(reply.find(kept), std::string::npos);
    EXPECT_TRUE(continued.closed());
}

// The filter service takes at most kMaxFilterCodes codes in one run, on its filter page and on
// its confirmation (which anyone may post to).
TEST_F(RequestLimitsTest, FilterFormsTakeAtMostTheCodeLimit)
{
    start();
    const auto codesOf = [](size_t n) {
        std::string text;
        text.reserve(n * 2);
        for (size_t k = 0; k < n; ++k)
            text += k ? ",3" : "3";
        return text;
    };
    const auto post = [&](const std::string& path, const std::string& form) {
        return ask("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                   "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                   + std::to_string(form.size()) + "\r\n\r\n" + form);
    };
    const QString issue = QStringLiteral("25001");
    const QString time = QStringLiteral("20250101120000");
    const QString valiCode = QString::fromLatin1(
        QCryptographicHash::hash((issue + "_" + time + "_" + QString::fromLatin1(vsvc::kTestFilterText)).toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex()
            .toUpper());
    const auto filterForm = [&](size_t n) {
        const QByteArray packed = EncodeCodeText(QString::fromStdString(codesOf(n))).toLatin1().toPercentEncoding();
        return "issueId=" + issue.toStdString() + "&time=" + time.toStdString() + "&valiCode=" + valiCode.toStdString()
               + "&singleCodes=" + packed.toStdString();
    };
    const auto confirmForm = [&](size_t n) {
        return "onS=1&minS=1&maxS=1&glKey=K&codes=" + QByteArray::fromStdString(codesOf(n)).toPercentEncoding().toStdString();
    };
    const std::string tooMany = QStringLiteral("原复式最大注数不能超过100万注，请重新选择场次！").toStdString();
    const std::string all = QStringLiteral("共%1注").arg(vsvc::kMaxFilterCodes).toStdString();
    const std::string kept = QStringLiteral("保留%1注").arg(vsvc::kMaxFilterCodes).toStdString();

    struct Case {
        const char* name;
        std::string path;
        std::string form;
        std::string expected;
    };
    const Case cases[] = {
        {"filter page at the limit", "/servlet/helperFilterServlet", filterForm(vsvc::kMaxFilterCodes), all},
        {"filter page over it", "/servlet/helperFilterServlet", filterForm(vsvc::kMaxFilterCodes + 1), tooMany},
        {"confirmation at the limit", "/servlet/confirmBettingServlet", confirmForm(vsvc::kMaxFilterCodes), kept},
        {"confirmation over it", "/servlet/confirmBettingServlet", confirmForm(vsvc::kMaxFilterCodes + 1), tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string reply = post(c.path, c.form);
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
        EXPECT_NE(reply.find(c.expected), std::string::npos) << reply.substr(0, 600);
    }
}

// Form fields decoded as the body arrives, in one piece or a byte at a time.
TEST(FormDecoder, DecodesFieldsAcrossChunks)
{
    using Fields = std::multimap<std::string, std::string>;
    struct Case {
        const char* body;
        Fields fields;
    };
    const Case cases[] = {
        {"a=1&b=x+y", {{"a", "1"}, {"b", "x y"}}},
        {"codes=3%2C1%2c0&k=%E7%AB%9E", {{"codes", "3,1,0"}, {"k", "竞"}}},
        {"a=%&b=%4&c=%zz1&d=100%", {{"a", "%"}, {"b", "%4"}, {"c", "%zz1"}, {"d", "100%"}}},
        {"a=%%41", {{"a", "%A"}}},
        {"&&flag&e=&=v&x=a=b", {{"", "v"}, {"e", ""}, {"flag", ""}, {"x", "a=b"}}},
        {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string body = c.body;
        Fields whole;
        vsvc::FormDecoder one(whole);
        one.feed(body.data(), body.size());
        one.finish();
        EXPECT_EQ(whole, c.fields);
        Fields bytes;
        vsvc::FormDecoder split(bytes);
        for (char ch : body)
            split.feed(&ch, 1);
        split.finish();
        EXPECT_EQ(bytes, c.fields);
    }
}
