#pragma once

// Nothing in the game uses it yet.

namespace CoreGame::Extension {

// Marks a field as read-only for an editor; nothing reads it at run time.
struct ReadOnlyAttribute {};

}  // namespace CoreGame::Extension
