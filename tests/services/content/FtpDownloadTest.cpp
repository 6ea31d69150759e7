/*
 * Fetches a file over FTP from a helper process and checks what reaches the disk and the log. The
 * fixture writes the served file and has the helper make a certificate. A test then starts a
 * server, waits through its constructor for the port, and calls Fetch with a password and a TLS
 * choice. The server is a local of the test, so it stops before the fixture removes the folders.
 * The last test checks the loopback rule alone and needs no server.
 */
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/net/HttpClient.h"
#include "services/content/DownloadManager.h"
#include "tests/services/content/DownloadsFixture.h"

// POSIX leaves this declaration to the program; the helpers below pass it on so that the child
// inherits the environment.
extern char** environ;

namespace fs = std::filesystem;
using engine::net::HttpClient;

namespace {

// ctest names the source tree; run by hand, the program is expected to start from it.
fs::path Script() {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    return fs::path(source ? source : ".") / "tests" / "support" / "ftp-server.py";
}

// Runs the helper to its end; true when it exited with 0.
bool RunToEnd(std::vector<std::string> args) {
    // The pointers refer into the strings of args, which is a copy of its own and must not change
    // until the spawn is done. The closing null ends the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn reports failure by a nonzero return value and does not search PATH, so the first
    // argument has to be a full path.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // The exit code means something only after a normal exit, so WIFEXITED comes first; a helper
    // killed by a signal counts as failed.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A real FTP server (pyftpdlib) on a free loopback port, serving `root` read-only to one user,
// with explicit TLS required when a certificate folder is given. Stopped by its pid.
class FtpServer {
  public:
    // Starts the helper and returns once it has written its port, or after 15 s. A failure leaves
    // the port at 0 and does not throw, so a test has to check port() before using the server.
    FtpServer(const fs::path& root, const fs::path& work, const fs::path& certDir = {}) {
        // A new number for each server in this process keeps one from reading the port that
        // another left in the same folder.
        const fs::path portFile = work / ("port-" + std::to_string(++serial_));
        std::vector<std::string> args = {"/usr/bin/python3", Script().string(), "serve", root.string(), "player",
                                         "s3cret", portFile.string()};
        if (!certDir.empty()) args.push_back(certDir.string());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // A zero pid skips both the wait below and the kill in the destructor.
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (pid_ && port_ == 0 && std::chrono::steady_clock::now() < end) {
            // Until the helper has written the file, the read fails and the port stays 0, so the
            // loop tries again after 20 ms.
            std::ifstream in(portFile);
            in >> port_;
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~FtpServer() {
        // kill with pid 0 would signal the whole process group, the test program included.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        // Collects the child, so no zombie stays behind and the server has ended before its
        // folders are removed.
        waitpid(pid_, &status, 0);
    }
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "ftp://127.0.0.1:" + std::to_string(port_) + path; }

  private:
    static inline int serial_ = 0;
    pid_t pid_ = 0;
    int port_ = 0;
};

class FtpDownload : public DownloadsFixture {
  protected:
    FtpDownload() {
        fs::create_directories(served / "data");
        WriteText(served / "data" / "tilvexdata.json", kData);
        fs::create_directories(certs);
        // A fatal gtest assertion cannot be used in a constructor, so the result is kept for the
        // TLS test to check.
        certsMade = RunToEnd({"/usr/bin/python3", Script().string(), "cert", certs.string()});
    }
    bool Fetch(DownloadManager& manager, const std::string& url, const fs::path& target, std::string password,
               bool tls) {
        auto task = manager.FtpFileDownload(url, target.string(), "player", std::move(password), tls);
        EXPECT_TRUE(Finish(task, 30.0));
        // The result is read only from a task that has ended without failing.
        return task.IsDone() && !task.Failed() && task.Result();
    }

    static constexpr const char* kData = R"({"TilvexData":[{"background":4}]})";
    // These initialisers need root, which the base constructor has already set.
    fs::path served = root / "served";
    fs::path certs = root / "certs";
    fs::path target = root / "data" / "Downloads" / "tilvexdata.json";
    bool certsMade = false;
};

TEST_F(FtpDownload, PlainRetrievalOnLoopbackAndContentNeverLogged) {
    FtpServer server(served, root);
    ASSERT_NE(server.port(), 0) << "FTP server did not start";
    DownloadManager manager;
    ASSERT_TRUE(Fetch(manager, server.Url("/data/tilvexdata.json"), target, "s3cret", false));
    EXPECT_EQ(ReadText(target), kData);
    EXPECT_TRUE(Logged("download ok ->>> "));
    // The log names the size, 33 bytes here, but neither the content nor the password.
    EXPECT_TRUE(Logged(std::to_string(std::string_view(kData).size()) + " bytes"));
    EXPECT_FALSE(Logged("TilvexData"));
    EXPECT_FALSE(Logged("s3cret"));
}

TEST_F(FtpDownload, ExplicitTlsRetrieval) {
    ASSERT_TRUE(certsMade);
    FtpServer server(served, root, certs);
    ASSERT_NE(server.port(), 0) << "FTP server did not start";
    // Without trusting the server's certificate nothing is fetched.
    DownloadManager untrusting;
    // Address, user and password match the fetch below; only the CA file differs, so the refusal
    // comes from the certificate check.
    EXPECT_FALSE(Fetch(untrusting, server.Url("/data/tilvexdata.json"), target, "s3cret", true));
    EXPECT_FALSE(fs::exists(target));
    DownloadManager manager;
    // The certificate the helper made is itself given as the CA file.
    manager.SetFtpCaFile((certs / "cert.pem").string());
    ASSERT_TRUE(Fetch(manager, server.Url("/data/tilvexdata.json"), target, "s3cret", true));
    EXPECT_EQ(ReadText(target), kData);
}

// A failed fetch keeps whatever file was there and leaves no partial one beside it.
TEST_F(FtpDownload, FailuresKeepTheOldFile) {
    FtpServer server(served, root);
    ASSERT_NE(server.port(), 0) << "FTP server did not start";
    struct Case {
        const char* name;
        std::string path, password;
        bool tls;
    } cases[] = {
        {"wrong password", "/data/tilvexdata.json", "wrong", false},
        {"missing file", "/data/none.json", "s3cret", false},
        {"TLS asked of a plain server", "/data/tilvexdata.json", "s3cret", true},
    };
    // Puts an earlier download in place, so each row can show that the file is left alone.
    WriteText(target, "old");
    DownloadManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server runs without a certificate, so in the last row the fetch has to fail and must
        // not carry on in plain text.
        EXPECT_FALSE(Fetch(manager, server.Url(c.path), target, c.password, c.tls));
        EXPECT_EQ(ReadText(target), "old");
        EXPECT_EQ(Names(target.parent_path()), std::vector<std::string>{"tilvexdata.json"});
    }
}

// A remote host always gets TLS; only this machine may be spoken to in the clear.
TEST(FtpLoopback, OnlyThisMachineCountsAsLoopback) {
    // The whole 127.x.x.x block counts, and the IPv6 address is accepted with or without the
    // brackets it has in a URL.
    for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "::1", "[::1]"})
        EXPECT_TRUE(HttpClient::IsLoopbackHost(host)) << host;
    for (const char* host : {"", "10.0.0.1", "128.0.0.1", "127.0.0.1.example.org", "127.256.0.1", "127.0.0",
                             "127.-1.0.0", "localhost.example.org", "example.org", "[::2]"})
        EXPECT_FALSE(HttpClient::IsLoopbackHost(host)) << host;
}

}  // namespace
