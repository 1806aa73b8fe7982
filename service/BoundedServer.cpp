#include "BoundedServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
using Clock = std::chrono::steady_clock;

// Waits until `fd` has `events` or `timeout` passes; true when it is ready.
bool waitFor(int fd, short events, std::chrono::milliseconds timeout) {
    // A negative timeout would make poll wait without end, so it is raised to 0. Hang-ups and
    // errors count as ready, so that the following recv or send reports them.
    pollfd entry{fd, events, 0};
    for (;;) {
        const int result = ::poll(&entry, 1, static_cast<int>(std::max<long long>(0, timeout.count())));
        if (result < 0 && errno == EINTR)
            continue;
        return result > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

// Leaves `ip` and `port` untouched when either lookup fails. The numeric flags avoid a name lookup
// and make the port text a number that atoi can read.
void addressOf(int fd, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    const int result = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                            : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    if (result != 0)
        return;
    std::array<char, NI_MAXHOST> host{};
    std::array<char, NI_MAXSERV> service{};
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host.data(), host.size(), service.data(),
                      service.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host.data();
        port = std::atoi(service.data());
    }
}

// A socket stream whose reads stop at a deadline set per request.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int fd, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout)
        : m_fd(fd)
        , m_readTimeout(readTimeout)
        , m_writeTimeout(writeTimeout) {}

    // Must be called before the first read, since the initial deadline has long passed. Only
    // waiting for input checks the deadline; writes have just their own timeout.
    void startRequest(std::chrono::milliseconds allowance) {
        m_deadline = Clock::now() + allowance;
        m_timedOut = false;
    }
    // A read of this request failed because its deadline passed.
    bool timedOut() const { return m_timedOut; }
    // A pipelined request already read into the buffer.
    bool hasBuffered() const { return m_offset < m_filled; }

    bool is_readable() const override {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
        const bool ready = left.count() > 0 && waitFor(m_fd, POLLIN, std::min(left, m_readTimeout));
        // Marks a timeout only when the deadline was the tighter limit. With 2 s left and a 5 s
        // read timeout a failed wait sets it; with 8 s left the same failure is just an idle read.
        if (!ready && left <= m_readTimeout)
            m_timedOut = true;
        return ready;
    }
    bool is_writable() const override { return waitFor(m_fd, POLLOUT, m_writeTimeout); }

    // Serves buffered bytes first, without touching the socket or the deadline. The socket is read
    // only when the buffer is used up, so a caller taking one byte at a time does not cost a
    // system call for each: after 300 bytes arrive, a 1-byte read leaves m_offset at 1 and
    // m_filled at 300.
    ssize_t read(char* ptr, size_t size) override {
        if (m_offset < m_filled) {
            const size_t count = std::min(size, m_filled - m_offset);
            std::memcpy(ptr, m_buffer.data() + m_offset, count);
            m_offset += count;
            return static_cast<ssize_t>(count);
        }
        if (!is_readable())
            return -1;
        const ssize_t received = receive(m_buffer.data(), m_buffer.size());
        // 0 means the peer closed its side, negative is an error. The buffer stays marked as empty
        // in both cases.
        if (received <= 0)
            return received;
        m_filled = static_cast<size_t>(received);
        const size_t count = std::min(size, m_filled);
        std::memcpy(ptr, m_buffer.data(), count);
        m_offset = count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable())
            return -1;
        for (;;) {
            // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which ends
            // the process by default. A partial send is returned as its byte count.
            const ssize_t sent = ::send(m_fd, ptr, size, MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            return sent;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(m_fd, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(m_fd, false, ip, port); }
    socket_t socket() const override { return m_fd; }

private:
    ssize_t receive(char* ptr, size_t size) const {
        for (;;) {
            const ssize_t received = ::recv(m_fd, ptr, size, 0);
            if (received < 0 && errno == EINTR)
                continue;
            return received;
        }
    }

    int m_fd;
    std::chrono::milliseconds m_readTimeout;
    std::chrono::milliseconds m_writeTimeout;
    Clock::time_point m_deadline;
    // Mutable because the const is_readable() sets it.
    mutable bool m_timedOut = false;
    std::array<char, 4096> m_buffer{};
    size_t m_offset = 0;
    size_t m_filled = 0;
};
} // namespace

BoundedServer::BoundedServer(std::chrono::milliseconds requestDeadline, size_t maxBodyBytes)
    : m_requestDeadline(requestDeadline) {
    set_payload_max_length(maxBodyBytes);
    // An answer goes out as a head and a body in two writes: with Nagle's algorithm the body would
    // wait for the peer's delayed acknowledgement of the head (40 ms on Linux) on every request but
    // a connection's first. Accepted connections take the option from the listening socket.
    set_tcp_nodelay(true);
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
    using std::chrono::milliseconds;
    using std::chrono::seconds;
    // The library keeps each timeout as seconds plus microseconds: 1 and 500000 become 1500 ms.
    const auto toMilliseconds = [](time_t sec, time_t usec) {
        return std::chrono::duration_cast<milliseconds>(seconds(sec) + std::chrono::microseconds(usec));
    };
    DeadlineStream stream(sock, toMilliseconds(read_timeout_sec_, read_timeout_usec_),
                          toMilliseconds(write_timeout_sec_, write_timeout_usec_));
    // Stays false when the connection ends before any request is processed.
    bool ok = false;
    // Keep-alive: up to keep_alive_max_count_ requests, each awaited for keep_alive_timeout_sec_.
    for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
        // Buffered bytes have already left the socket, so polling for them could wait in vain.
        if (!stream.hasBuffered() && !waitFor(sock, POLLIN, seconds(keep_alive_timeout_sec_)))
            break;
        // A service that is down closes even the connections it kept open, unanswered.
        if (m_down && m_down())
            break;
        // Starts once input is there, so idle time between requests does not count against the
        // next one.
        stream.startRequest(m_requestDeadline);
        bool closed = false;
        // The second argument tells the library that this is the last request allowed on the
        // connection.
        ok = process_request(stream, left == 1, closed, nullptr);
        // Whatever follows a request that ran out of time is the same peer trickling on.
        if (!ok || closed || stream.timedOut())
            break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}
