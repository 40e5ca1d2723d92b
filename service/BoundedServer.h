#pragma once
// The HTTP listener of the local service: httplib's routing and replies behind a front end of
// our own that reads every request whole before a worker thread is taken.
//
// One thread, the reader, accepts the connections and reads, without blocking, the head and the
// body of each request on all of them at once, within the limits of RequestLimits: the head by
// its deadline, at most headBytes long with at most headers header lines and a request line of
// at most 8 KB; the body by the request's deadline, at most bodyBytes (announced or, chunked, as
// it arrives). A complete request goes to one of the workers (RequestLimits::workers of them),
// which runs httplib's routing on the bytes read and writes the reply, in one piece when it is
// small; the connection then goes back to the reader for its next request. So a client that
// sends slowly, or not at all, costs a socket and the bytes it sent, never a worker.
//
// What the reader refuses it answers itself (431, 414, 413, 501 or 400, or what the head check
// refuses) and then closes the connection, discarding what the client still sends for a moment
// so that the client reads the reply rather than a reset. The bytes after a refused head are
// never read as a request.
//
// Every connection has TCP_NODELAY: a reply in two pieces does not wait for the client's
// delayed acknowledgement.

#include "LocalService.h"

#include <httplib.h>

#include <functional>
#include <memory>

namespace vsvc {

class BoundedServer : public httplib::Server {
public:
    // Looks at a request's head before its body is read: true, with res filled, refuses the
    // request unread and closes the connection. Runs on the reader thread.
    using HeadCheck = std::function<bool(const httplib::Request&, httplib::Response&)>;

    BoundedServer(const RequestLimits& limits, HeadCheck check);
    ~BoundedServer() override;

    // Binds host:port (0: a free port), with a backlog that takes a burst of connections, and
    // starts the reader and the workers. Returns the port, or -1.
    int start(const std::string& host, int port);
    // Stops accepting, closes the connections the reader holds and waits for the workers to
    // finish the replies they are writing. (httplib's own stop() has nothing to stop here.)
    void stop();

private:
    struct Impl;
    friend struct Impl;

    std::unique_ptr<Impl> d;
};
}
