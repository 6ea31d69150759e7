// What the network costs a frame: the HTTP poll with 20 requests in flight (held by the loopback
// fake, so none ends while measured), and a whole headless frame around it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "tests/fakes/FakeGameServer.h"

namespace {

constexpr int kInFlight = 20;

// Starts the requests and waits until the fake holds every one, so the poll sees open transfers.
void Fill(engine::net::HttpClient& http, fakes::FakeGameServer& fake) {
    engine::net::HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(fake.port()) + "/healthcheck";
    r.timeoutSeconds = 600;
    for (int i = 0; i < kInFlight; ++i) http.Send(r, nullptr);
    while (fake.HeldCount() < kInFlight) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BM_PollWith20InFlight(benchmark::State& state) {
    engine::Log::SetEcho(false);
    fakes::FakeGameServer fake;
    fake.Hold("GET /healthcheck");
    engine::net::HttpClient http;
    Fill(http, fake);
    for (auto _ : state) http.Poll();
    state.counters["in_flight"] = static_cast<double>(http.InFlight());
    fake.ReleaseAll();
}
BENCHMARK(BM_PollWith20InFlight)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrameWith20InFlight(benchmark::State& state) {
    engine::Log::SetEcho(false);
    fakes::FakeGameServer fake;
    fake.Hold("GET /healthcheck");
    engine::App app;
    Fill(engine::net::HttpClient::Current(), fake);
    for (auto _ : state) app.Step(1.0f / 60.0f);
    state.counters["in_flight"] = static_cast<double>(engine::net::HttpClient::Current().InFlight());
    fake.ReleaseAll();
}
BENCHMARK(BM_EmptyFrameWith20InFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
