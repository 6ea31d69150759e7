#pragma once

#include <optional>
#include <string>
#include <string_view>

// The game's one saved secret (the e-mail sign-in's password) in the desktop's secret service,
// reached through libsecret. Without a secret service nothing is kept: the secret is never written
// to preferences, files or logs as a fallback.
namespace engine::os::credentials {

// Replaces the game's entry with `secret`; an empty secret removes the entry. False (logged, the
// secret left out of the line) when no secret service took it.
bool Save(std::string_view secret);
// The saved secret; none when nothing is saved or no secret service answers.
std::optional<std::string> Load();
// Removes the entry; true when the service answered (whether or not there was one). Without a
// session bus nothing can have been kept, and nothing is logged.
bool Clear();

}  // namespace engine::os::credentials
