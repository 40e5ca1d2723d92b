// The local service's listener under slow and oversized requests, spoken to over raw loopback
// sockets the way a slow or hostile client speaks.
#include "LocalService.h"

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
    explicit RawClient(int port)
        : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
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

// Fifty clients that send their head a line at a time hold no worker from the others, and each
// is dropped once its head (or its body) has taken longer than allowed.
TEST_F(RequestLimitsTest, SlowClientsAreCutOffAndOthersAnswered)
{
    vsvc::RequestLimits limits;
    limits.head = 1000ms;
    limits.request = 3000ms;
    start(limits);

    struct Case {
        const char* name;
        std::string opening;   // sent at once
        std::string trickle;   // sent every 250 ms after it
        int clients;
        std::chrono::milliseconds stillOpenAt;  // none was dropped before this
    };
    const Case cases[] = {
        {"head a line at a time", "GET /news/cfg HTTP/1.1\r\nHost: 127.0.0.1\r\n", "X-Slow: 1\r\n", 50, 0ms},
        {"body a byte at a time", "POST /f/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000\r\n\r\n", "x", 3,
         1800ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<RawClient>> slow;
        for (int k = 0; k < c.clients; ++k) {
            slow.push_back(std::make_unique<RawClient>(service->port()));
            ASSERT_TRUE(slow.back()->connected());
            ASSERT_TRUE(slow.back()->send(c.opening));
        }
        const Clock::time_point opened = Clock::now();
        std::this_thread::sleep_for(100ms);

        // A normal request is answered while they are all open.
        const std::string reply = ask(kNormalRequest);
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);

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
