#include "BoundedServer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <string_view>
#include <poll.h>
#include <strings.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vsvc {
namespace {
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A request line longer than this is answered 414, one header line longer than this 431 (httplib
// would refuse both).
constexpr size_t kMaxRequestLine = 8192;
constexpr size_t kMaxHeaderLine = 8192;
// A chunk's size line with its extensions.
constexpr size_t kMaxChunkLine = 1024;
// One read from a socket.
constexpr size_t kReadPiece = 64 * 1024;
// A body is kept in blocks of this size, each freed as soon as the handler has read it.
constexpr size_t kBodyBlock = 1024 * 1024;
// A reply up to this size goes out in one write.
constexpr size_t kCoalesce = 64 * 1024;
// How long a connection closed by the service goes on discarding what the client still sends,
// so that the client reads the reply instead of a reset.
constexpr milliseconds kLingerLimit{1000};
// The longest wait for a socket to take more of a reply.
constexpr milliseconds kWriteWait{5000};
constexpr int kListenBacklog = 256;
// Connections accepted in one round of the reader, and its pause when it runs out of descriptors.
constexpr int kAcceptsPerRound = 256;
constexpr milliseconds kAcceptPause{100};
// Request bodies held at once, in bodies of the longest size: past that the reader takes no more
// body bytes until the workers have used some.
constexpr uint64_t kBodiesHeld = 4;

// Waits until the socket is ready for events; false on timeout, error or a wait of zero.
bool waitFor(int fd, short events, milliseconds wait)
{
    if (wait.count() <= 0)
        return false;
    const Clock::time_point end = Clock::now() + wait;
    for (;;) {
        pollfd p{fd, events, 0};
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

const char* reasonOf(int status)
{
    switch (status) {
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    default: return "Error";
    }
}

// A whole reply that closes the connection.
std::string closingReply(int status, const std::string& body, const std::string& contentType)
{
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
    text += "Content-Type: " + (contentType.empty() ? std::string("text/plain") : contentType) + "\r\n";
    text += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    return text + body;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// A refusal: the status and the text the client gets.
struct Refusal {
    int status;
    const char* text;
};

enum class Stage {
    Idle,       // waiting for the first byte of a request
    Head,       // reading a head
    Body,       // reading a body of announced length
    Chunked,    // reading a chunked body
    Worker,     // in a worker's hands
    Closing,    // sending the reader's refusal, then discarding until the client closes
};

enum class ChunkPart { Size, Data, DataEnd, Trailer };

// One connection, held by the reader or, while its request is served, by a worker.
struct Conn {
    Conn(int f, std::atomic<uint64_t>& bodies)
        : fd(f), held(bodies)
    {
    }
    ~Conn()
    {
        dropBody();
        ::close(fd);
    }
    Conn(const Conn&) = delete;
    Conn& operator=(const Conn&) = delete;

    void addBody(const char* p, size_t n)
    {
        if (n == 0)
            return;
        if (body.empty() || body.back().size() >= kBodyBlock)
            body.emplace_back().reserve(std::min<uint64_t>(kBodyBlock, bodyLeft ? bodyLeft : kBodyBlock));
        const size_t k = std::min(n, kBodyBlock - body.back().size());
        body.back().append(p, k);
        bodySize += k;
        held += k;
        if (k < n)
            addBody(p + k, n - k);
    }
    // The front block has been read by the handler.
    void popBody()
    {
        held -= body.front().size();
        body.pop_front();
    }
    void dropBody()
    {
        while (!body.empty())
            popBody();
    }

    const int fd;
    std::atomic<uint64_t>& held;   // body bytes held by all connections
    Stage stage = Stage::Idle;
    Clock::time_point deadline;     // of the current stage
    Clock::time_point requestEnd;   // of the current request's head and body
    std::string in;                 // received and not yet taken into a request
    size_t served = 0;              // requests handed to the workers

    // The head being read: in[0, lineStart) is whole lines, in[lineStart, scanned) has no line end.
    size_t lineStart = 0;
    size_t scanned = 0;
    bool haveRequestLine = false;
    size_t headerLines = 0;

    // The request being read: the head httplib gets (without its end while a body may follow)
    // and the body, de-chunked.
    std::string head;
    bool framed = false;            // the request announced a body (Content-Length or chunked)
    std::deque<std::string> body;
    uint64_t bodySize = 0;
    uint64_t bodyLeft = 0;          // of the announced length, or of the current chunk
    ChunkPart chunk = ChunkPart::Size;
    size_t trailerBytes = 0;

    std::string out;                // the reader's own bytes to send (100 Continue, a refusal)
    bool shut = false;              // the service's side is shut after a refusal
    bool last = false;              // the request being served is the connection's last
    bool keep = false;              // after the worker: serve the next request
};

// What a worker's httplib reads (the request the reader took in) and writes (the reply, straight
// to the socket, small replies in one write).
class ReplyStream final : public httplib::Stream {
public:
    ReplyStream(Conn& c, milliseconds replyTime)
        : m_c(c), m_replyTime(replyTime)
    {
    }

    bool is_readable() const override { return m_headPos < m_c.head.size() || !m_c.body.empty(); }
    bool is_writable() const override { return waitFor(m_c.fd, POLLOUT, writeWait()); }

    ssize_t read(char* ptr, size_t size) override
    {
        if (m_headPos < m_c.head.size()) {
            const size_t k = std::min(size, m_c.head.size() - m_headPos);
            std::memcpy(ptr, m_c.head.data() + m_headPos, k);
            m_headPos += k;
            return ssize_t(k);
        }
        if (m_c.body.empty())
            return 0;
        const std::string& block = m_c.body.front();
        const size_t k = std::min(size, block.size() - m_bodyPos);
        std::memcpy(ptr, block.data() + m_bodyPos, k);
        m_bodyPos += k;
        if (m_bodyPos == block.size()) {
            m_c.popBody();
            m_bodyPos = 0;
        }
        return ssize_t(k);
    }

    // All or nothing (httplib does not always look at what was written).
    ssize_t write(const char* ptr, size_t size) override
    {
        if (m_failed)
            return -1;
        if (m_out.size() + size <= kCoalesce) {
            m_out.append(ptr, size);
            return ssize_t(size);
        }
        if (!flush() || !sendAll(ptr, size))
            return -1;
        return ssize_t(size);
    }

    // Sends what is kept back; false when the reply could not be written whole.
    bool flush()
    {
        if (!m_out.empty() && !m_failed)
            sendAll(m_out.data(), m_out.size());
        m_out.clear();
        return !m_failed;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getpeername(m_c.fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            addressOf(addr, len, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getsockname(m_c.fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            addressOf(addr, len, ip, port);
    }
    socket_t socket() const override { return m_c.fd; }

private:
    // Each wait for the socket is bounded by kWriteWait and by the reply's deadline, counted from
    // its first byte.
    milliseconds writeWait() const
    {
        if (!m_replyDeadline)
            return kWriteWait;
        const auto left = std::chrono::duration_cast<milliseconds>(*m_replyDeadline - Clock::now());
        return std::min(kWriteWait, left);
    }

    bool sendAll(const char* ptr, size_t size)
    {
        if (!m_replyDeadline)
            m_replyDeadline = Clock::now() + m_replyTime;
        for (size_t done = 0; done < size;) {
            const ssize_t n = ::send(m_c.fd, ptr + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                done += size_t(n);
            else if (n < 0 && errno == EINTR)
                continue;
            else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(m_c.fd, POLLOUT, writeWait()))
                return !(m_failed = true);
        }
        return true;
    }

    Conn& m_c;
    milliseconds m_replyTime;
    std::optional<Clock::time_point> m_replyDeadline;
    size_t m_headPos = 0;
    size_t m_bodyPos = 0;
    std::string m_out;
    bool m_failed = false;
};
}

struct BoundedServer::Impl {
    Impl(BoundedServer& s, const RequestLimits& l, HeadCheck c)
        : server(s), limits(l), check(std::move(c))
    {
    }

    BoundedServer& server;
    const RequestLimits limits;
    const HeadCheck check;

    int listener = -1;
    int wake = -1;                  // eventfd: a worker gave a connection back, or stop
    std::atomic<bool> stopping{false};
    bool running = false;
    std::atomic<uint64_t> bodies{0};
    std::thread reader;
    std::vector<std::thread> workers;

    std::mutex queueMutex;
    std::condition_variable queueReady;
    std::deque<std::unique_ptr<Conn>> queue;

    std::mutex backMutex;
    std::vector<std::unique_ptr<Conn>> back;
    bool readerGone = false;

    // ---- the reader ------------------------------------------------------------------------

    void run()
    {
        std::vector<std::unique_ptr<Conn>> conns;
        std::vector<pollfd> polls;
        Clock::time_point acceptFrom;
        while (!stopping) {
            const Clock::time_point now = Clock::now();
            const bool bodiesFull = bodies >= kBodiesHeld * limits.bodyBytes;
            polls.clear();
            polls.push_back({wake, POLLIN, 0});
            polls.push_back({now >= acceptFrom ? listener : -1, POLLIN, 0});
            Clock::time_point next = now >= acceptFrom ? Clock::time_point::max() : acceptFrom;
            for (const auto& c : conns) {
                const bool reading = !bodiesFull || (c->stage != Stage::Body && c->stage != Stage::Chunked);
                polls.push_back({c->fd, short((reading ? POLLIN : 0) | (c->out.empty() ? 0 : POLLOUT)), 0});
                next = std::min(next, c->deadline);
            }
            int wait = -1;
            if (next != Clock::time_point::max())
                wait = int(std::clamp<int64_t>(std::chrono::duration_cast<milliseconds>(next - now).count() + 1, 0, 60000));
            if (::poll(polls.data(), polls.size(), wait) < 0 && errno != EINTR)
                break;

            const size_t polled = conns.size();
            if (polls[0].revents & POLLIN) {
                uint64_t n;
                [[maybe_unused]] auto r = ::read(wake, &n, sizeof n);
                std::vector<std::unique_ptr<Conn>> returned;
                {
                    std::lock_guard lock(backMutex);
                    returned.swap(back);
                }
                for (auto& c : returned) {
                    if (c->keep) {
                        c->stage = Stage::Idle;
                        c->deadline = Clock::now() + std::chrono::seconds(server.keep_alive_timeout_sec_);
                        advance(c);
                    } else {
                        closeGently(*c);
                    }
                    if (c)
                        conns.push_back(std::move(c));
                }
            }
            if (polls[1].revents & POLLIN)
                acceptAll(conns, acceptFrom);
            for (size_t k = 0; k < polled; ++k) {
                std::unique_ptr<Conn>& c = conns[k];
                const short ev = polls[k + 2].revents;
                if (ev & POLLOUT)
                    sendOut(c);
                if (c && (ev & (POLLIN | POLLHUP | POLLERR)))
                    receive(c);
            }
            const Clock::time_point after = Clock::now();
            for (auto& c : conns) {
                if (c && c->deadline <= after)
                    c.reset();
            }
            conns.erase(std::remove(conns.begin(), conns.end(), nullptr), conns.end());
        }
        conns.clear();
        std::lock_guard lock(backMutex);
        readerGone = true;
        back.clear();
    }

    void acceptAll(std::vector<std::unique_ptr<Conn>>& conns, Clock::time_point& acceptFrom)
    {
        for (int k = 0; k < kAcceptsPerRound; ++k) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    acceptFrom = Clock::now() + kAcceptPause;
                return;
            }
            const int on = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            auto c = std::make_unique<Conn>(fd, bodies);
            c->deadline = Clock::now() + std::chrono::seconds(server.keep_alive_timeout_sec_);
            conns.push_back(std::move(c));
        }
    }

    void receive(std::unique_ptr<Conn>& c)
    {
        char buf[kReadPiece];
        const ssize_t n = ::recv(c->fd, buf, sizeof buf, 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (n <= 0) {
            c.reset();   // the client is gone, or gave up on its request
            return;
        }
        if (c->stage == Stage::Closing)
            return;
        c->in.append(buf, size_t(n));
        advance(c);
    }

    void sendOut(std::unique_ptr<Conn>& c)
    {
        while (!c->out.empty()) {
            const ssize_t n = ::send(c->fd, c->out.data(), c->out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            if (n <= 0) {
                c.reset();
                return;
            }
            c->out.erase(0, size_t(n));
        }
        if (c->stage == Stage::Closing && !c->shut) {
            ::shutdown(c->fd, SHUT_WR);
            c->shut = true;
        }
    }

    // Closes the service's side once out is sent and discards what the client still sends, for
    // a moment.
    void closeGently(Conn& c)
    {
        c.stage = Stage::Closing;
        c.deadline = Clock::now() + kLingerLimit;
        c.in.clear();
        c.dropBody();
        if (c.out.empty()) {
            ::shutdown(c.fd, SHUT_WR);
            c.shut = true;
        }
    }

    void refuse(std::unique_ptr<Conn>& c, int status, const std::string& text, const std::string& contentType = {})
    {
        c->out += closingReply(status, text, contentType);
        closeGently(*c);
        sendOut(c);
    }
    void refuse(std::unique_ptr<Conn>& c, Refusal r) { refuse(c, r.status, r.text); }

    // Takes what has arrived into the current request; hands a complete one to a worker (c is
    // then empty).
    void advance(std::unique_ptr<Conn>& c)
    {
        if (c->stage == Stage::Idle) {
            if (c->in.empty())
                return;
            const Clock::time_point now = Clock::now();
            c->stage = Stage::Head;
            c->deadline = now + limits.head;
            c->requestEnd = now + limits.request;
            c->lineStart = c->scanned = c->headerLines = 0;
            c->haveRequestLine = false;
        }
        if (c->stage == Stage::Head) {
            size_t headEnd = 0;
            if (const std::optional<Refusal> r = scanHead(*c, headEnd))
                return refuse(c, *r);
            if (headEnd == 0)
                return;
            if (!beginRequest(c, headEnd))
                return;
        }
        std::optional<Refusal> r;
        if (c->stage == Stage::Body) {
            const size_t k = size_t(std::min<uint64_t>(c->bodyLeft, c->in.size()));
            c->addBody(c->in.data(), k);
            c->in.erase(0, k);
            c->bodyLeft -= k;
            if (c->bodyLeft > 0)
                return;
        } else if (c->stage == Stage::Chunked) {
            bool done = false;
            if ((r = readChunks(*c, done)))
                return refuse(c, *r);
            if (!done)
                return;
        } else {
            return;
        }
        handOver(c);
    }

    // Looks for the end of the head in what has arrived: headEnd is set past its empty line once
    // it is there.
    std::optional<Refusal> scanHead(Conn& c, size_t& headEnd)
    {
        static constexpr Refusal kLongLine{414, "request line too long"};
        static constexpr Refusal kLongHead{431, "request head too large"};
        for (;;) {
            const size_t nl = c.in.find('\n', c.scanned);
            if (nl == std::string::npos) {
                c.scanned = c.in.size();
                const size_t open = c.in.size() - c.lineStart;
                if (!c.haveRequestLine && open > kMaxRequestLine)
                    return kLongLine;
                if (open > kMaxHeaderLine || c.in.size() > limits.headBytes)
                    return kLongHead;
                return std::nullopt;
            }
            const size_t len = nl + 1 - c.lineStart;
            const bool empty = len == 1 || (len == 2 && c.in[c.lineStart] == '\r');
            c.scanned = nl + 1;
            if (!c.haveRequestLine) {
                if (empty) {   // empty lines before a request are ignored
                    c.in.erase(0, nl + 1);
                    c.scanned = 0;
                    continue;
                }
                if (len > kMaxRequestLine)
                    return kLongLine;
                c.haveRequestLine = true;
            } else if (len == 2 && c.in[c.lineStart] == '\r') {
                if (nl + 1 > limits.headBytes)
                    return kLongHead;
                headEnd = nl + 1;
                return std::nullopt;
            } else if (len > kMaxHeaderLine || ++c.headerLines > limits.headers) {
                return kLongHead;
            }
            c.lineStart = nl + 1;
            if (c.lineStart > limits.headBytes)
                return kLongHead;
        }
    }

    // Reads the complete head in[0, headEnd) and sets the request up for its body; false when it
    // was refused (c is then closing).
    bool beginRequest(std::unique_ptr<Conn>& c, size_t headEnd)
    {
        const std::string_view whole(c->in.data(), headEnd);
        size_t pos = whole.find('\n') + 1;
        std::string_view requestLine = whole.substr(0, pos);
        while (!requestLine.empty() && (requestLine.back() == '\n' || requestLine.back() == '\r'))
            requestLine.remove_suffix(1);

        httplib::Request req;
        {
            const size_t a = requestLine.find(' ');
            const size_t b = a == std::string_view::npos ? a : requestLine.find(' ', a + 1);
            if (b == std::string_view::npos || a == 0 || b == a + 1 || requestLine.find(' ', b + 1) != std::string_view::npos) {
                refuse(c, 400, "bad request line");
                return false;
            }
            req.method = std::string(requestLine.substr(0, a));
            req.target = std::string(requestLine.substr(a + 1, b - a - 1));
            req.version = std::string(requestLine.substr(b + 1));
            if (req.version != "HTTP/1.1" && req.version != "HTTP/1.0") {
                refuse(c, 400, "bad request line");
                return false;
            }
            const size_t q = req.target.find('?');
            req.path = httplib::detail::decode_url(req.target.substr(0, q), false);
            if (q != std::string::npos)
                httplib::detail::parse_query_text(req.target.substr(q + 1), req.params);
        }

        std::string head(requestLine);
        head += "\r\n";
        std::vector<std::string_view> lengths;
        std::vector<std::string_view> codings;
        bool expectContinue = false;
        while (pos < headEnd - 2) {
            const size_t nl = whole.find('\n', pos);
            const std::string_view line = whole.substr(pos, nl + 1 - pos);
            pos = nl + 1;
            if (line.size() < 2 || line[line.size() - 2] != '\r')
                continue;   // httplib skips a line that does not end in CRLF
            const std::string_view text = line.substr(0, line.size() - 2);
            const size_t colon = text.find(':');
            if (colon == std::string_view::npos)
                continue;
            const std::string_view name = text.substr(0, colon);
            if (name.empty() || name.find_first_of(" \t") != std::string_view::npos) {
                refuse(c, 400, "bad header line");
                return false;
            }
            const std::string_view value = trimmed(text.substr(colon + 1));
            req.headers.emplace(std::string(name), std::string(value));
            if (equalsNoCase(name, "Content-Length"))
                lengths.push_back(value);
            else if (equalsNoCase(name, "Transfer-Encoding"))
                codings.push_back(value);
            else if (equalsNoCase(name, "Expect"))
                expectContinue = equalsNoCase(value, "100-continue");
            else
                head += line;
        }

        uint64_t length = 0;
        const bool chunked = !codings.empty();
        if (chunked && (codings.size() > 1 || !equalsNoCase(codings[0], "chunked"))) {
            refuse(c, 501, "transfer coding not supported");
            return false;
        }
        if (chunked && !lengths.empty()) {
            refuse(c, 400, "both Content-Length and Transfer-Encoding");
            return false;
        }
        for (std::string_view v : lengths) {
            if (v.empty() || v.size() > 18 || v.find_first_not_of("0123456789") != std::string_view::npos || v != lengths[0]) {
                refuse(c, 400, "bad Content-Length");
                return false;
            }
        }
        if (!lengths.empty())
            length = std::stoull(std::string(lengths[0]));

        httplib::Response res;
        bool refused = false;
        try {
            refused = check && check(req, res);
        } catch (const std::exception&) {
            refused = true;
            res.status = 400;
            res.body = "bad request";
        }
        if (refused) {
            refuse(c, res.status, res.body, res.get_header_value("Content-Type"));
            return false;
        }
        if (length > limits.bodyBytes) {
            refuse(c, 413, "body too long");
            return false;
        }

        c->in.erase(0, headEnd);
        c->head = std::move(head);
        c->framed = chunked || !lengths.empty();
        c->bodySize = 0;
        c->bodyLeft = length;
        c->chunk = ChunkPart::Size;
        c->trailerBytes = 0;
        c->stage = chunked ? Stage::Chunked : Stage::Body;
        c->deadline = c->requestEnd;
        if (expectContinue && (chunked || length > 0)) {
            c->out += "HTTP/1.1 100 Continue\r\n\r\n";
            sendOut(c);
        }
        return c != nullptr;
    }

    // Takes chunks from in into the body; done once the last chunk and the trailer are in.
    std::optional<Refusal> readChunks(Conn& c, bool& done)
    {
        static constexpr Refusal kBadChunk{400, "bad chunk"};
        size_t pos = 0;
        std::optional<Refusal> refusal;
        while (!refusal && !done) {
            if (c.chunk == ChunkPart::Size || c.chunk == ChunkPart::Trailer) {
                // A size line, or a trailer line; either bounded.
                const size_t room = c.chunk == ChunkPart::Size ? kMaxChunkLine : limits.headBytes - c.trailerBytes;
                const size_t nl = c.in.find('\n', pos);
                const size_t len = (nl == std::string::npos ? c.in.size() : nl + 1) - pos;
                if (len > room) {
                    refusal = kBadChunk;
                    break;
                }
                if (nl == std::string::npos)
                    break;
                const std::string_view line(c.in.data() + pos, len);
                pos = nl + 1;
                if (len < 2 || line[len - 2] != '\r') {
                    refusal = kBadChunk;
                } else if (c.chunk == ChunkPart::Trailer) {
                    c.trailerBytes += len;
                    done = len == 2;
                } else {
                    refusal = chunkSize(c, line.substr(0, len - 2));
                }
            } else if (c.chunk == ChunkPart::Data) {
                const size_t k = size_t(std::min<uint64_t>(c.bodyLeft, c.in.size() - pos));
                c.addBody(c.in.data() + pos, k);
                pos += k;
                c.bodyLeft -= k;
                if (c.bodyLeft > 0)
                    break;
                c.chunk = ChunkPart::DataEnd;
            } else {
                if (c.in.size() - pos < 2)
                    break;
                if (c.in.compare(pos, 2, "\r\n") != 0)
                    refusal = kBadChunk;
                pos += 2;
                c.chunk = ChunkPart::Size;
            }
        }
        c.in.erase(0, pos);
        return refusal;
    }

    // A chunk's size line (without its CRLF): hexadecimal digits, then optional extensions.
    std::optional<Refusal> chunkSize(Conn& c, std::string_view line)
    {
        uint64_t size = 0;
        size_t k = 0;
        bool tooLong = false;
        for (; k < line.size() && std::isxdigit(static_cast<unsigned char>(line[k])); ++k) {
            size = size * 16 + uint64_t(std::isdigit(static_cast<unsigned char>(line[k])) ? line[k] - '0'
                                                                                          : (line[k] | 0x20) - 'a' + 10);
            if (size > limits.bodyBytes) {
                tooLong = true;
                size = 0;
            }
        }
        const std::string_view rest = trimmed(line.substr(k));
        if (k == 0 || (!rest.empty() && rest.front() != ';'))
            return Refusal{400, "bad chunk"};
        if (tooLong || size > limits.bodyBytes - c.bodySize)
            return Refusal{413, "body too long"};
        c.bodyLeft = size;
        c.chunk = size == 0 ? ChunkPart::Trailer : ChunkPart::Data;
        return std::nullopt;
    }

    void handOver(std::unique_ptr<Conn>& c)
    {
        if (c->framed)
            c->head += "Content-Length: " + std::to_string(c->bodySize) + "\r\n";
        c->head += "\r\n";
        c->stage = Stage::Worker;
        c->last = ++c->served >= server.keep_alive_max_count_;
        {
            std::lock_guard lock(queueMutex);
            queue.push_back(std::move(c));
        }
        queueReady.notify_one();
    }

    // ---- the workers -----------------------------------------------------------------------

    void work()
    {
        for (;;) {
            std::unique_ptr<Conn> c;
            {
                std::unique_lock lock(queueMutex);
                queueReady.wait(lock, [&] { return stopping || !queue.empty(); });
                if (stopping)
                    return;
                c = std::move(queue.front());
                queue.pop_front();
            }
            serve(*c);
            std::lock_guard lock(backMutex);
            if (readerGone)
                continue;
            back.push_back(std::move(c));
            const uint64_t one = 1;
            [[maybe_unused]] auto n = ::write(wake, &one, sizeof one);
        }
    }

    void serve(Conn& c)
    {
        ReplyStream strm(c, limits.request);
        bool closed = false;
        bool ok = false;
        try {
            ok = server.process_request(strm, c.last, closed, nullptr);
        } catch (const std::exception&) {
            ok = false;
        }
        ok = strm.flush() && ok;
        c.keep = ok && !closed && !c.last;
        c.dropBody();
        c.head.clear();
    }
};

BoundedServer::BoundedServer(const RequestLimits& limits, HeadCheck check)
    : d(std::make_unique<Impl>(*this, limits, std::move(check)))
{
}

BoundedServer::~BoundedServer()
{
    stop();
}

int BoundedServer::start(const std::string& host, int port)
{
    if (d->running)
        return -1;
    const int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
    if (bound <= 0)
        return -1;
    d->listener = svr_sock_;
    const int flags = ::fcntl(d->listener, F_GETFL);
    d->wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (::listen(d->listener, kListenBacklog) != 0 || flags < 0 || ::fcntl(d->listener, F_SETFL, flags | O_NONBLOCK) != 0
        || d->wake < 0) {
        stop();
        return -1;
    }
    d->stopping = false;
    d->readerGone = false;
    d->running = true;
    for (size_t k = 0; k < std::max<size_t>(1, d->limits.workers); ++k)
        d->workers.emplace_back([this] { d->work(); });
    d->reader = std::thread([this] { d->run(); });
    return bound;
}

void BoundedServer::stop()
{
    if (d->running) {
        {
            std::lock_guard lock(d->queueMutex);
            d->stopping = true;
        }
        d->queueReady.notify_all();
        const uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(d->wake, &one, sizeof one);
        d->reader.join();
        for (std::thread& t : d->workers)
            t.join();
        d->workers.clear();
        d->queue.clear();
        d->running = false;
    }
    if (const socket_t sock = svr_sock_.exchange(INVALID_SOCKET); sock != INVALID_SOCKET)
        ::close(sock);
    d->listener = -1;
    if (d->wake >= 0)
        ::close(d->wake);
    d->wake = -1;
}
}
