#pragma once

#include <cstdint>

namespace Script::KestrinModule::Scripts {

// Sign-in kind; stored as its number in the saved sign-in.
enum class TypeAuthen : std::int32_t { none = 0, device = 1, email = 2, custom = 3 };

}  // namespace Script::KestrinModule::Scripts
