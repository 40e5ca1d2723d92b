#include "BoundedServer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vsvc {
namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Waits until the socket is ready for events; false on timeout, error or a wait of zero.
bool waitFor(socket_t sock, short events, milliseconds wait)
{
    if (wait.count() <= 0)
        return false;
    const Clock::time_point end = Clock::now() + wait;
    for (;;) {
        pollfd p{sock, events, 0};
        const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now());
        const int rc = ::poll(&p, 1, int(std::max<int64_t>(0, left.count())));
        if (rc > 0)
            return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (rc == 0 || errno != EINTR)
            return false;
    }
}

void addressOf(const sockaddr_storage& addr, socklen_t len, std::string& ip, int& port)
{
    char host[NI_MAXHOST] = {};
    char serv[NI_MAXSERV] = {};
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&addr), len, host, sizeof host, serv, sizeof serv,
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(serv);
    }
}

// A socket read through a small buffer, every read bounded by the per-read wait and by the
// deadline of the current request.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(socket_t sock, milliseconds readWait, milliseconds writeWait)
        : m_sock(sock), m_readWait(readWait), m_writeWait(writeWait)
    {
    }

    // replyTime: how long writing the reply may take from its first byte.
    void startRequest(Clock::time_point headDeadline, Clock::time_point requestDeadline, milliseconds replyTime)
    {
        m_deadline = headDeadline;
        m_requestDeadline = requestDeadline;
        m_replyTime = replyTime;
        m_replyDeadline.reset();
        m_close = false;
    }
    void headRead() { m_deadline = m_requestDeadline; }
    void closeAfterReply() { m_close = true; }
    bool closeRequested() const { return m_close; }
    bool hasBuffered() const { return m_pos < m_end; }

    bool is_readable() const override { return hasBuffered() || waitFor(m_sock, POLLIN, readWait()); }
    bool is_writable() const override { return waitFor(m_sock, POLLOUT, writeWait()); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (!hasBuffered()) {
            if (!waitFor(m_sock, POLLIN, readWait()))
                return -1;
            ssize_t n;
            do
                n = ::recv(m_sock, m_buf, sizeof m_buf, 0);
            while (n < 0 && errno == EINTR);
            if (n <= 0)
                return n;
            m_pos = 0;
            m_end = size_t(n);
        }
        const size_t k = std::min(size, m_end - m_pos);
        std::memcpy(ptr, m_buf + m_pos, k);
        m_pos += k;
        return ssize_t(k);
    }

    // All or nothing (httplib does not always look at what was written), each wait for the
    // socket bounded by the per-write wait and the reply's deadline.
    ssize_t write(const char* ptr, size_t size) override
    {
        if (!m_replyDeadline)
            m_replyDeadline = Clock::now() + m_replyTime;
        for (size_t done = 0; done < size;) {
            if (!is_writable())
                return -1;
            const ssize_t n = ::send(m_sock, ptr + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
                return -1;
            if (n > 0)
                done += size_t(n);
        }
        return ssize_t(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getpeername(m_sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            addressOf(addr, len, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getsockname(m_sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            addressOf(addr, len, ip, port);
    }
    socket_t socket() const override { return m_sock; }

private:
    milliseconds readWait() const
    {
        const auto left = std::chrono::duration_cast<milliseconds>(m_deadline - Clock::now());
        return std::min(m_readWait, left);
    }

    milliseconds writeWait() const
    {
        if (!m_replyDeadline)
            return m_writeWait;
        const auto left = std::chrono::duration_cast<milliseconds>(*m_replyDeadline - Clock::now());
        return std::min(m_writeWait, left);
    }

    socket_t m_sock;
    milliseconds m_readWait;
    milliseconds m_writeWait;
    Clock::time_point m_deadline;
    Clock::time_point m_requestDeadline;
    milliseconds m_replyTime{0};
    std::optional<Clock::time_point> m_replyDeadline;
    bool m_close = false;
    char m_buf[4096];
    size_t m_pos = 0;
    size_t m_end = 0;
};

thread_local DeadlineStream* tCurrent = nullptr;

// How often a connection waiting for its next request looks whether the server is stopping.
constexpr milliseconds kIdleSlice{50};
// How long a connection closed early goes on discarding what the client still sends, so that
// the client reads the reply instead of a reset.
constexpr milliseconds kLingerLimit{1000};
constexpr milliseconds kReadWait{5000};
constexpr int kListenBacklog = 256;
constexpr milliseconds kWriteWait{5000};
}

BoundedServer::BoundedServer(const RequestLimits& limits)
    : m_limits(limits)
{
    const size_t workers = limits.workers;
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
}

int BoundedServer::bindTo(const std::string& host, int port)
{
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0)
        return -1;
    if (::listen(svr_sock_, kListenBacklog) != 0)
        return -1;
    return bound;
}

void BoundedServer::headRead()
{
    if (tCurrent)
        tCurrent->headRead();
}

void BoundedServer::closeAfterReply()
{
    if (tCurrent)
        tCurrent->closeAfterReply();
}

bool BoundedServer::process_and_close_socket(socket_t sock)
{
    DeadlineStream strm(sock, kReadWait, kWriteWait);
    tCurrent = &strm;
    // Waits for the first byte of the next request, up to the keep-alive time.
    const auto nextRequest = [&] {
        if (strm.hasBuffered())
            return true;
        const Clock::time_point end = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (svr_sock_ != INVALID_SOCKET && Clock::now() < end) {
            if (waitFor(sock, POLLIN, kIdleSlice))
                return true;
        }
        return false;
    };
    bool ok = false;
    bool early = false;
    for (size_t left = keep_alive_max_count_; left > 0 && nextRequest(); --left) {
        const Clock::time_point start = Clock::now();
        strm.startRequest(start + m_limits.head, start + m_limits.request, m_limits.request);
        bool closed = false;
        ok = process_request(strm, left == 1, closed, nullptr);
        early = strm.closeRequested();
        if (!ok || closed || early)
            break;
    }
    tCurrent = nullptr;
    ::shutdown(sock, SHUT_WR);
    if (early) {
        char sink[4096];
        const Clock::time_point end = Clock::now() + kLingerLimit;
        while (waitFor(sock, POLLIN, std::chrono::duration_cast<milliseconds>(end - Clock::now()))
               && ::recv(sock, sink, sizeof sink, 0) > 0) {
        }
    }
    ::close(sock);
    return ok;
}
}
