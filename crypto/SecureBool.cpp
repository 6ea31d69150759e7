/*
 * Keeps a flag as one byte passed through ByteMaps, which Value encodes and decodes and the other
 * methods read through, except RawData, which copies the byte as stored.
 */
#include "crypto/SecureBool.h"

#include "crypto/ByteProtect.h"
#include "crypto/Errors.h"
#include "crypto/PlainText.h"

namespace Net::Halvard::Core::Security {

bool SecureBool::Value() const {
    // This const read can write data, so threads sharing a never-written flag need their own
    // locking.
    if (!data) data = std::array{detail::ByteMaps::EncodeByte(0)};
    return detail::ByteMaps::DecodeByte((*data)[0]) != 0;
}

void SecureBool::Value(bool v) {
    data = std::array{detail::ByteMaps::EncodeByte(v ? 1 : 0)};
}

int SecureBool::CompareTo(const std::any& obj) const {
    if (!obj.has_value()) throw ArgumentNullError("obj");
    // any_cast matches the exact type, so a plain bool is refused here.
    const auto* other = std::any_cast<SecureBool>(&obj);
    if (!other) throw TypeMismatchError("obj");
    return CompareTo(*other);
}

bool SecureBool::Equals(const std::any& obj) const {
    const auto* plain = std::any_cast<bool>(&obj);
    return plain && *plain == Value();
}

std::string SecureBool::ToString() const {
    return detail::BoolText(Value());
}

std::optional<Bytes> SecureBool::RawData() const {
    if (!data) return std::nullopt;
    return Bytes(data->begin(), data->end());
}

}  // namespace Net::Halvard::Core::Security
