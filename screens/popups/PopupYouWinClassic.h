#pragma once
// The result popup of a won classic or daily game: moves, time and the three best classic times
// kept on the device, with a congratulation for a place reached. Filled when it shows.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "screens/common/ScreenNavigation.h"

class PopupAnimation;

class PopupYouWinClassic : public engine::Cloneable<PopupYouWinClassic> {
public:
    // Seconds of play, fastest first; -1 (or below) marks an empty place.
    static constexpr const char* kTopKeys[3] = {"key_top_1", "key_top_2", "key_top_3"};

    engine::Ref<PopupAnimation> popup;
    engine::Ref<engine::ui::Text> txt_moves, txt_time, txt_congratulations;
    // Each stands in a row whose text labels are painted together.
    engine::Ref<engine::ui::Text> txt_top_1, txt_top_2, txt_top_3;
    engine::Color color_congratulations{0.949f, 0.757f, 0.306f, 1.0f};
    // The gameplay screen (and the home screen), handed in by the scene builder.
    std::shared_ptr<ScreenNavigation> navigation;
    std::string key_top_1 = "key_top_1", key_top_2 = "key_top_2", key_top_3 = "key_top_3"; // unused

    void Awake() override;

    // Pushes the results and shows the popup, after the rating prompt when that is due.
    static void Active();
    // Bound to the popup's show event.
    void SetData();
    void SetTopText();
    void OnRetry();
    static void Deactive(); // the back key: as retry

    // Enters a play time into the three best times; the place reached (1 to 3), or 0.
    static int RecordTime(float t);
    // "CONGRATULATIONS!", with the place reached on a second line.
    static std::string CongratulationText(int place);
};
