#pragma once
// Scene data of the end of a game: the classic and stage result popups and the rating prompt,
// built hidden under a popup canvas, and the settings popup with its theme chooser.

namespace engine {
class GameObject;
}
class GameplaySceneController;
class GameSettingsManager;
class PopupYouWinClassic;
class PopupYouWinStage;
class PopupRating;

namespace scenes {

struct ResultPopups {
    PopupYouWinClassic* classic = nullptr;
    PopupYouWinStage* stage = nullptr;
    PopupRating* rating = nullptr;
};

// Builds the three popups under `popups`; the gameplay screen opens the one of its mode at a win,
// and the back key on it leaves for where `screen`'s game came from.
ResultPopups BuildResultPopups(engine::GameObject* popups, GameplaySceneController* screen);

// The settings popup and the theme chooser under `popups`, both hidden; the manager that owns
// them registers itself when the scene wakes.
GameSettingsManager* BuildSettingsPopup(engine::GameObject* popups);

} // namespace scenes
