/*
 * Swaps the store's log sink for one that fills `lines`, and puts the previous sink back when
 * destroyed.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/store/StoreLog.h"

// Collects the store's log lines for the lifetime of the object.
class LogCapture {
  public:
    LogCapture() {
        // The sink keeps `this`, so the object must not move while it is installed.
        previous_ = engine::SetStoreLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { engine::SetStoreLogSink(std::move(previous_)); }
    bool Contains(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

  private:
    engine::StoreLogSink previous_;
};
