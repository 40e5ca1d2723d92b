// The local service under slow clients and on kept-alive connections, measured against the real
// vornex-service program over loopback: how long a normal request takes while 200 clients hold
// connections open (heads stalled halfway, heads sent a line at a time, bodies sent a byte at a
// time), and how long the first and the later requests on one connection take.
//
//   build/bench_servicelimits [--benchmark_filter=...]
//
// The program is the vornex-service beside this one, or the one VORNEX_SERVICE_BIN names; it
// runs on a free port with a database in a temporary folder and is stopped at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The service program, started once for all benchmarks.
class Service {
public:
    static Service& get()
    {
        static Service s;
        return s;
    }
    int port() const { return m_port; }

    ~Service()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (!m_dir.empty())
            std::system(("rm -rf '" + m_dir + "'").c_str());
    }

private:
    Service()
    {
        std::string bin;
        if (const char* named = std::getenv("VORNEX_SERVICE_BIN")) {
            bin = named;
        } else {
            char self[PATH_MAX] = {};
            const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
            bin = std::string(self, size_t(std::max<ssize_t>(0, n)));
            bin = bin.substr(0, bin.rfind('/') + 1) + "vornex-service";
        }
        char dir[] = "/tmp/bench-servicelimits-XXXXXX";
        if (::mkdtemp(dir))
            m_dir = dir;
        const std::string db = m_dir + "/service.db";
        int out[2];
        if (::pipe(out) != 0)
            std::abort();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::execl(bin.c_str(), bin.c_str(), "--port", "0", "--db", db.c_str(), "--demo", static_cast<char*>(nullptr));
            std::perror(bin.c_str());
            ::_exit(127);
        }
        ::close(out[1]);
        // "vornex-service listening on http://127.0.0.1:<port>"
        std::string text;
        char buf[256];
        for (ssize_t n; text.find('\n') == std::string::npos && (n = ::read(out[0], buf, sizeof buf)) > 0;)
            text.append(buf, size_t(n));
        text = text.substr(0, text.find('\n'));
        const size_t colon = text.rfind(':');
        m_port = colon == std::string::npos ? 0 : std::atoi(text.c_str() + colon + 1);
        if (m_port <= 0) {
            std::fprintf(stderr, "cannot start %s\n", bin.c_str());
            ::kill(m_pid, SIGTERM);
            std::exit(1);
        }
        // Its further output is not read; closing the pipe would end it on its next line.
        m_log = out[0];
    }

    pid_t m_pid = -1;
    int m_port = 0;
    int m_log = -1;
    std::string m_dir;
};

int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Reads one whole reply (head and Content-Length body) within 30 s; false when none came.
bool readReply(int fd)
{
    std::string got;
    size_t want = std::string::npos;
    const Clock::time_point end = Clock::now() + 30s;
    while (got.size() < want) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0 || ::poll(&p, 1, int(left)) <= 0)
            return false;
        char buf[65536];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        got.append(buf, size_t(n));
        const size_t headEnd = got.find("\r\n\r\n");
        if (want == std::string::npos && headEnd != std::string::npos) {
            const size_t at = got.find("Content-Length: ");
            want = headEnd + 4 + (at < headEnd ? std::strtoull(got.c_str() + at + 16, nullptr, 10) : 0);
        }
    }
    return got.rfind("HTTP/1.1 200", 0) == 0;
}

const std::string kRequest = "GET /news/cfg HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// 200 connections that go on sending slowly (every 100 ms) while they are open.
class SlowClients {
public:
    SlowClients(int port, const std::string& opening, const std::string& trickle)
    {
        for (int k = 0; k < 200; ++k) {
            const int fd = connectTo(port);
            if (fd >= 0 && sendAll(fd, opening))
                m_fds.push_back(fd);
        }
        if (!trickle.empty()) {
            m_thread = std::thread([this, trickle] {
                while (!m_stop) {
                    for (int fd : m_fds)
                        ::send(fd, trickle.data(), trickle.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                    std::this_thread::sleep_for(100ms);
                }
            });
        }
    }
    ~SlowClients()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        for (int fd : m_fds)
            ::close(fd);
    }
    size_t count() const { return m_fds.size(); }

private:
    std::vector<int> m_fds;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A normal request on a fresh connection while 200 slow clients are connected.
void BM_RequestBesideSlowClients(benchmark::State& state)
{
    const int port = Service::get().port();
    const std::string opening[] = {
        "",
        "GET /news/cfg HTTP/1.1\r\nHost: 127.",
        "GET /news/cfg HTTP/1.1\r\nHost: 127.0.0.1\r\n",
        "POST /f/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 52428800\r\n\r\n",
    };
    const std::string trickle[] = {"", "", "X-Slow: 1\r\n", "x"};
    const int kind = int(state.range(0));
    std::unique_ptr<SlowClients> slow;
    if (kind > 0)
        slow = std::make_unique<SlowClients>(port, opening[kind], trickle[kind]);
    std::this_thread::sleep_for(200ms);
    double worst = 0;
    int unanswered = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        const int fd = connectTo(port);
        const bool ok = fd >= 0 && sendAll(fd, kRequest) && readReply(fd);
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        if (fd >= 0)
            ::close(fd);
        unanswered += ok ? 0 : 1;
        worst = std::max(worst, s);
        state.SetIterationTime(s);
    }
    state.counters["slow_clients"] = double(slow ? slow->count() : 0);
    state.counters["worst_ms"] = worst * 1000;
    state.counters["unanswered"] = unanswered;
}
// 0: none, 1: heads stalled halfway, 2: heads a line every 100 ms, 3: 50 MB bodies a byte every 100 ms.
BENCHMARK(BM_RequestBesideSlowClients)->DenseRange(0, 3)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Request 1 and requests 2 to 4 on one kept-alive connection.
void BM_KeepAliveRequests(benchmark::State& state)
{
    const int port = Service::get().port();
    double first = 0;
    double later = 0;
    int unanswered = 0;
    for (auto _ : state) {
        const int fd = connectTo(port);
        double total = 0;
        for (int k = 0; k < 4; ++k) {
            const Clock::time_point t0 = Clock::now();
            if (fd < 0 || !sendAll(fd, kRequest) || !readReply(fd))
                ++unanswered;
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            (k == 0 ? first : later) += s;
            total += s;
        }
        if (fd >= 0)
            ::close(fd);
        state.SetIterationTime(total);
    }
    state.counters["first_ms"] = benchmark::Counter(first * 1000, benchmark::Counter::kAvgIterations);
    state.counters["later_ms"] = benchmark::Counter(later * 1000 / 3, benchmark::Counter::kAvgIterations);
    state.counters["unanswered"] = unanswered;
}
BENCHMARK(BM_KeepAliveRequests)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);
}
