#pragma once

// The errors the security library raises; everything else in the game reports failures as values.

#include <stdexcept>
#include <string>

namespace Net::Halvard::Core::Security {

// A bad argument; the message names it ("key", "iv", "input").
struct ArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// An absent argument where one is required; the message names the argument.
struct ArgumentNullError : ArgumentError {
    using ArgumentError::ArgumentError;
};

// A value used while it holds nothing (a scrambled text holding the absent text).
struct NullValueError : std::logic_error {
    using std::logic_error::logic_error;
};

// An argument of the wrong type for an untyped comparison.
struct TypeMismatchError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// A failed cryptographic operation: "Verify package fail" or the crypto library's own text.
struct CryptographicError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace Net::Halvard::Core::Security
