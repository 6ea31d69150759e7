#pragma once

// Makes the store's reads or writes of some files fail as the system would (no permission, a full
// disk), for one scope. Tests run as root, where file modes stop nothing.

#include <string>
#include <utility>

#include "engine/store/Files.h"

namespace testsupport {

class InjectedFault {
  public:
    // Fails `step` with `error` for every path whose file name contains `part`.
    InjectedFault(engine::FileStep step, std::string part, int error) {
        previous_ = engine::Files::SetFaultHook([=](engine::FileStep s, const std::filesystem::path& p) {
            return s == step && p.filename().string().find(part) != std::string::npos ? error : 0;
        });
    }
    ~InjectedFault() { engine::Files::SetFaultHook(std::move(previous_)); }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;

  private:
    engine::FileFaultHook previous_;
};

}  // namespace testsupport
