#pragma once

#include <httplib.h>

#include <chrono>
#include <functional>

// The HTTP server with bounds on what one connection may hold: each request (its head and body)
// must arrive within `requestDeadline` of its first byte, or the connection is closed, so a peer
// that trickles header lines cannot keep a worker for ever. Bodies above `maxBodyBytes` are
// answered 413 by the library.
class BoundedServer : public httplib::Server {
public:
    BoundedServer(std::chrono::milliseconds requestDeadline, size_t maxBodyBytes);

    // While `down` says so, every connection is closed as soon as it is accepted, unanswered.
    void setDownWhile(std::function<bool()> down) { m_down = std::move(down); }

private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds m_requestDeadline;
    std::function<bool()> m_down;
};
