#pragma once

#include <cstdint>

namespace Script::KestrinModule::Scripts {

// Sign-in kind: of the last sign-in, of the saved sign-in, and of the launcher's road.
enum class TypeAuthen : std::int32_t { none = 0, device = 1, email = 2, custom = 3 };

}  // namespace Script::KestrinModule::Scripts
