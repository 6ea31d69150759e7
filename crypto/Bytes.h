#pragma once

// Byte buffers of the security library. Inputs that may be absent take MaybeBytes: std::nullopt is
// absent, an empty span is a present buffer of length 0.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Net::Halvard::Core::Security {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using MaybeBytes = std::optional<ByteView>;

}  // namespace Net::Halvard::Core::Security
