/*
 * Passes HTTP requests from a loopback port on to a server on the same machine and, by rules the
 * test sets, holds them, answers them with an error or drops the reply. One thread accepts
 * connections and starts another for each, which reads a single request, asks Decide what to do,
 * forwards it and closes. Rules, records, open sockets and state flags are guarded by mutex_;
 * changed_ wakes those waiting for a change, and a byte in the wake_ pipe gets the acceptor out of
 * poll.
 */
#include "tests/relay/LoopbackRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr int kIoTimeoutMs = 30000;

sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// Reads what is there within the time-out; 0 at the end, -1 on an error or a time-out.
ssize_t ReadSome(int fd, char* buf, std::size_t n) {
    // The time-out applies to each wait for data and not to a whole request or reply.
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kIoTimeoutMs) <= 0) return -1;
    for (;;) {
        const ssize_t got = ::recv(fd, buf, n, 0);
        if (got < 0 && errno == EINTR) continue;
        return got;
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed connection into an error, where SIGPIPE would end the test process.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One request as the client sent it: its head and its body (by Content-Length; the game's client
// sends no chunked bodies).
struct Request {
    std::string endpoint;  // "METHOD /path"
    std::string head;      // request line and headers, Connection dropped, without the blank line
    std::string body;
};

bool ReadRequest(int fd, Request& r) {
    std::string data;
    char buf[16384];
    std::size_t end;
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ReadSome(fd, buf, sizeof buf);
        if (n <= 0) return false;
        data.append(buf, static_cast<std::size_t>(n));
    }
    std::string head = data.substr(0, end);
    // The last read may have brought the start of the body along with the headers; it is kept here
    // and the loop further down fetches only what is still missing.
    std::string rest = data.substr(end + 4);
    std::size_t length = 0;
    std::string kept;
    std::size_t pos = 0;
    bool first = true;
    // The last line has no line end of its own: eol becomes head.size() and pos goes two past it,
    // which ends the loop.
    while (pos <= head.size()) {
        std::size_t eol = head.find("\r\n", pos);
        if (eol == std::string::npos) eol = head.size();
        const std::string line = head.substr(pos, eol - pos);
        pos = eol + 2;
        if (first) {
            first = false;
            const std::size_t a = line.find(' ');
            const std::size_t b = line.find(' ', a + 1);
            if (a == std::string::npos || b == std::string::npos) return false;
            std::string target = line.substr(a + 1, b - a - 1);
            // "GET /a?x=1 HTTP/1.1" gives the endpoint "GET /a". Without a question mark find
            // returns npos and substr takes the whole target. The line passed on keeps its query.
            r.endpoint = line.substr(0, a) + " " + target.substr(0, target.find('?'));
            kept += line;
            continue;
        }
        const std::string name = Lower(line.substr(0, line.find(':')));
        // Left out because Serve adds its own "Connection: close", on which it relies to see the
        // end of the reply.
        if (name == "connection") continue;
        if (name == "content-length") length = std::stoul(line.substr(line.find(':') + 1));
        kept += "\r\n" + line;
    }
    while (rest.size() < length) {
        const ssize_t n = ReadSome(fd, buf, sizeof buf);
        if (n <= 0) return false;
        rest.append(buf, static_cast<std::size_t>(n));
    }
    r.head = std::move(kept);
    r.body = rest.substr(0, length);
    return true;
}

}  // namespace

LoopbackRelay::LoopbackRelay(int serverPort) : serverPort_(serverPort) {
    if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("relay: no pipe");
    Listen();
    sockaddr_in a{};
    socklen_t len = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
    // The port in use is read back and kept, so that a later Listen takes the same one and clients
    // can go on using it.
    port_ = ntohs(a.sin_port);
    listening_ = true;
    acceptor_ = std::thread([this] { Accept(); });
}

LoopbackRelay::~LoopbackRelay() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // The sockets are shut down but not closed: that wakes threads blocked on them, while each
        // descriptor stays with the Serve call that closes it.
        for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
    }
    changed_.notify_all();
    (void)::write(wake_[1], "x", 1);
    // The acceptor has to end first, since it is the one that adds to threads_.
    acceptor_.join();
    for (auto& t : threads_) t.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void LoopbackRelay::Listen() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const sockaddr_in a = Loopback(port_);
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(listenFd_, 64) != 0)
        throw std::runtime_error(std::string("relay: cannot listen: ") + std::strerror(errno));
}

// Returns only once the acceptor has closed the listening socket, so a connection tried afterwards
// is refused. The wait gives up the mutex, which the acceptor needs to do so. Requests already
// accepted carry on.
void LoopbackRelay::Refuse() {
    std::unique_lock lock(mutex_);
    refusing_ = true;
    (void)::write(wake_[1], "x", 1);
    changed_.wait(lock, [this] { return !listening_ || stopping_; });
}

void LoopbackRelay::Open() {
    std::unique_lock lock(mutex_);
    refusing_ = false;
    (void)::write(wake_[1], "x", 1);
    changed_.wait(lock, [this] { return listening_ || stopping_; });
}

void LoopbackRelay::Accept() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            // The socket is closed and made again here only, where nothing polls it.
            if (refusing_ && listening_) {
                ::close(listenFd_);
                listenFd_ = -1;
                listening_ = false;
            } else if (!refusing_ && !listening_) {
                Listen();
                listening_ = true;
            }
        }
        changed_.notify_all();
        pollfd p[2] = {{wake_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        // Without a listening socket only the pipe is polled. The limit of 200 ms makes the loop
        // look at the flags again even if no byte arrives.
        const int n = ::poll(p, listenFd_ >= 0 ? 2 : 1, 200);
        if (n <= 0) continue;
        if (p[0].revents & POLLIN) {
            // The wake bytes have to be read, or poll would return at once every time. Any beyond
            // 64 just cause another round.
            char drain[64];
            (void)::read(wake_[0], drain, sizeof drain);
        }
        if (listenFd_ >= 0 && (p[1].revents & POLLIN)) {
            const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::lock_guard lock(mutex_);
            open_.push_back(client);
            threads_.emplace_back([this, client] { Serve(client); });
        }
    }
}

// Must be called with mutex_ held. The first rule, in the order added, whose endpoint is a prefix
// of the request's wins and is used up by one: with times = 2 the first match leaves 1, the second
// erases it. Requests that match no rule get the setting made by All, or pass.
LoopbackRelay::Act LoopbackRelay::Decide(const std::string& endpoint, int& status) {
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (endpoint.rfind(it->endpoint, 0) != 0) continue;
        const Act act = it->act;
        status = it->status;
        if (--it->times <= 0) rules_.erase(it);
        return act;
    }
    status = allStatus_;
    return allSet_ ? all_ : Act::Pass;
}

void LoopbackRelay::Serve(int client) {
    // Takes the socket off the list and closes it under one lock, so the destructor cannot shut
    // down a number that has since been given to another socket.
    auto forget = [this](int fd) {
        std::lock_guard lock(mutex_);
        open_.erase(std::remove(open_.begin(), open_.end(), fd), open_.end());
        ::close(fd);
    };
    Request r;
    if (!ReadRequest(client, r)) return forget(client);
    int status = 503;
    Act act;
    std::size_t index;
    {
        std::unique_lock lock(mutex_);
        act = Decide(r.endpoint, status);
        // An index and not a reference, because other threads append to seen_ meanwhile and may
        // move its elements.
        index = seen_.size();
        seen_.push_back({r.endpoint, false});
        if (act == Act::Hold) {
            ++held_;
            // Waiting for the number to change releases just those held at that moment: a request
            // held at 3 goes on when it becomes 4, and one arriving later waits for 5.
            const std::uint64_t generation = releaseGeneration_;
            changed_.wait(lock, [&] { return stopping_ || releaseGeneration_ != generation; });
            --held_;
            act = Act::Pass;
        }
        if (stopping_) {
            // forget takes the same mutex, so it has to be released first.
            lock.unlock();
            return forget(client);
        }
    }
    // The server never hears of this request: Count includes it, Answered does not.
    if (act == Act::Error) {
        const std::string body = R"({"code":14,"message":"relay error"})";
        WriteAll(client, "HTTP/1.1 " + std::to_string(status) + " Relay\r\nContent-Type: application/json\r\n"
                         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        return forget(client);
    }
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    {
        std::lock_guard lock(mutex_);
        open_.push_back(server);
    }
    const sockaddr_in a = Loopback(serverPort_);
    std::string reply;
    bool whole = false;
    if (::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 &&
        WriteAll(server, r.head + "\r\nConnection: close\r\n\r\n" + r.body)) {
        char buf[16384];
        for (;;) {
            const ssize_t n = ReadSome(server, buf, sizeof buf);
            // An error or time-out leaves whole false, so a partial reply is never passed on.
            if (n < 0) break;
            if (n == 0) {
                whole = true;
                break;
            }
            reply.append(buf, static_cast<std::size_t>(n));
        }
    }
    forget(server);
    if (whole) {
        std::lock_guard lock(mutex_);
        // Marked before the reply goes out, so a client that has its reply is already counted by
        // Answered.
        seen_[index].answered = true;
    }
    // Cut: the server has done it, and the client hears nothing.
    if (whole && act == Act::Pass) WriteAll(client, reply);
    ::shutdown(client, SHUT_RDWR);
    forget(client);
}

void LoopbackRelay::Next(std::string endpoint, Act act, int times, int status) {
    std::lock_guard lock(mutex_);
    rules_.push_back({std::move(endpoint), act, times, status});
}

void LoopbackRelay::All(Act act, int status) {
    std::lock_guard lock(mutex_);
    allSet_ = true;
    all_ = act;
    allStatus_ = status;
}

// Held requests stay held; only ReleaseHeld or the destructor lets them go.
void LoopbackRelay::Clear() {
    {
        std::lock_guard lock(mutex_);
        rules_.clear();
        allSet_ = false;
    }
}

void LoopbackRelay::ReleaseHeld() {
    {
        std::lock_guard lock(mutex_);
        ++releaseGeneration_;
    }
    changed_.notify_all();
}

int LoopbackRelay::Held() const {
    std::lock_guard lock(mutex_);
    return held_;
}

// Counts requests from the moment they are decided on, held ones included. rfind with position 0
// matches only at the start, so an empty endpoint counts them all.
int LoopbackRelay::Count(std::string_view endpoint) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(seen_.begin(), seen_.end(),
                                          [&](const Seen& s) { return s.endpoint.rfind(endpoint, 0) == 0; }));
}

// Counts whole replies received from the server, including those the client was never given.
int LoopbackRelay::Answered(std::string_view endpoint) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(seen_.begin(), seen_.end(), [&](const Seen& s) {
        return s.answered && s.endpoint.rfind(endpoint, 0) == 0;
    }));
}

}  // namespace testsupport
