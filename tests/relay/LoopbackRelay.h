#pragma once

// A relay on a loopback port in front of a server (the real game server, in the tests that use
// it), for the network's faults that a server can't be made to show: each request is passed on
// over a connection of its own and its reply passed back, unless the test says otherwise. It
// serves from threads of its own; every member is safe to call from the test's thread.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackRelay {
public:
    enum class Act {
        Pass,   // forwarded, its reply passed back
        Hold,   // kept until released (or the relay stops), then passed on
        Cut,    // forwarded, and once the server has answered the connection is closed without the
                // reply: the server did what was asked, the client never hears of it
        Error,  // answered with an error status by the relay itself; the server never sees it
    };

    explicit LoopbackRelay(int serverPort);
    ~LoopbackRelay();  // releases what is held, closes every connection, stops
    LoopbackRelay(const LoopbackRelay&) = delete;
    LoopbackRelay& operator=(const LoopbackRelay&) = delete;

    int port() const { return port_; }

    // Until Open, the port does not listen: every connection is refused, as when nothing runs there.
    void Refuse();
    void Open();
    // The next `times` requests whose "METHOD /path" starts with `endpoint` get `act`; `status` is
    // the error's. Rules are kept in the order given; a request takes the first that matches.
    void Next(std::string endpoint, Act act, int times = 1, int status = 503);
    // Every request from now on that no rule takes, until Clear.
    void All(Act act, int status = 503);
    void Clear();
    void ReleaseHeld();
    int Held() const;
    // Requests whose "METHOD /path" starts with `endpoint` that reached the relay, and of those the
    // ones the server answered (passed or cut).
    int Count(std::string_view endpoint) const;
    int Answered(std::string_view endpoint) const;

private:
    struct Rule {
        std::string endpoint;
        Act act;
        int times;
        int status;
    };
    struct Seen {
        std::string endpoint;
        bool answered = false;
    };

    void Accept();
    void Serve(int client);
    void Listen();
    Act Decide(const std::string& endpoint, int& status);

    int serverPort_;
    int port_ = 0;
    int listenFd_ = -1;
    int wake_[2] = {-1, -1};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool refusing_ = false;  // wanted
    bool listening_ = false; // as the acceptor has it
    int held_ = 0;
    std::uint64_t releaseGeneration_ = 0;
    std::vector<Rule> rules_;
    bool allSet_ = false;
    Act all_ = Act::Pass;
    int allStatus_ = 503;
    std::vector<Seen> seen_;
    std::vector<int> open_;  // client and server sockets in use, shut down when stopping
    std::vector<std::thread> threads_;
    std::thread acceptor_;
};

}  // namespace testsupport
