#pragma once

// A loopback content server for the download tests: the background pictures and the id list at
// their paths, plus replies that go wrong on purpose. Binds 127.0.0.1 on a free port; serves from
// threads of its own.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/render/ImageIO.h"

class ContentServer {
  public:
    ContentServer() {
        // One request a connection: the stop then never waits out an idle client connection.
        server_.set_keep_alive_max_count(1);
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // A picture w pixels wide for id w (PNG bytes: the decoder goes by content, not by name).
        server_.Get(R"(/public/GameData/data/background/bg(\d+)\.jpg)", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(Picture(std::stoi(req.matches[1])), "image/jpeg");
        });
        server_.Get("/public/GameData/pellor/data.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.status = listStatus_;
            res.set_content(listBody_, "application/json");
        });
        server_.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("error page", "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        // Holds the reply until the server stops or 5 s pass: longer than the client waits.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return stopping_; });
            res.set_content("too late", "text/plain");
        });
        // Announces 1000 bytes, sends 100, then closes the connection.
        server_.Get(R"(/cut/.*)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "image/jpeg", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;
                const std::string part(100, 'x');
                sink.write(part.data(), part.size());
                return true;
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] {
            server_.listen_after_bind();
            loopEnded_ = true;
        });
    }
    ~ContentServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        // A stop before the listen loop runs would be lost: wait for it to run.
        while (!loopEnded_) {
            if (server_.is_running()) {
                server_.stop();
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        thread_.join();
    }
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    void SetList(int status, std::string body) {
        std::lock_guard lock(mutex_);
        listStatus_ = status;
        listBody_ = std::move(body);
    }

    static std::string Picture(int width) {
        engine::Image image(width, 2);
        for (auto& b : image.rgba) b = 200;
        const auto file = std::filesystem::temp_directory_path() /
                          ("content-picture-" + std::to_string(::getpid()) + "-" +
                           std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())) + "-" +
                           std::to_string(width) + ".png");
        engine::SavePng(image, file.string());
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return s.str();
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> loopEnded_{false};
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, int> hits_;
    int listStatus_ = 200;
    std::string listBody_ = "{}";
};
