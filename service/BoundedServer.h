#pragma once
// The HTTP listener of the local service: httplib's server with a connection loop of its own
// that bounds the time a whole request may take, not only each read.
//
// httplib limits every single read (5 s by default) but not the head or the body as a whole, so
// a client sending one header line a second holds a worker for as long as it likes; a handful
// of such clients stop the service answering anyone. Here every request has two deadlines
// counted from its first byte: one for the head, a later one for head and body together; the
// reply has as long as the later one from its first byte. A read or write that would pass its
// deadline fails, and httplib then drops the connection. Each worker serves one connection at a
// time (RequestLimits::workers of them).
//
// The connection loop runs on the worker threads of the server; the static calls below act on
// the request of the calling worker (from a pre-routing or a request handler).

#include "LocalService.h"

#include <httplib.h>

namespace vsvc {

class BoundedServer : public httplib::Server {
public:
    explicit BoundedServer(const RequestLimits& limits);

    // Binds host:port (0: a free port) and listens with a backlog that takes a burst of
    // connections (httplib's own is 5; a sixth client at once waits for a SYN retry). Returns
    // the port, or -1.
    int bindTo(const std::string& host, int port);

    // The head of the current request has been read: its body may take until the request's
    // whole deadline.
    static void headRead();
    // Closes the connection once the current reply is written (a request answered before its
    // body was read: what follows on the connection is no request).
    static void closeAfterReply();

private:
    bool process_and_close_socket(socket_t sock) override;

    RequestLimits m_limits;
};
}
