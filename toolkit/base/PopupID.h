#pragma once

// Names under which popups are found: the leaderboard screen's resource and the change-name
// popup's template.
struct PopupID {
    static constexpr const char* LeaderBoard = "LeaderBoard";
    static constexpr const char* ChangeUserName = "ChangeUserName";
};
