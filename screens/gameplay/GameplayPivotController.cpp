/*
 * Switches between the home and board layouts and resizes the play area rectangles. The two status
 * setters toggle the board layer first and report the status afterwards, so a listener of the
 * switch finds the layer in its new state. Both MovePivot forms meet in the one that takes a share
 * of the height, which places the rectangles at once or through a tween.
 */
#include "screens/gameplay/GameplayPivotController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "screens/gameplay/GameplaySceneController.h"

void GameplayPivotController::SetToSolitaire(bool) {
    if (GameplayPivot) GameplayPivot->gameObject().SetActive(true);
    GameplaySceneController::Setstatus(GameplaySceneController::GameStatus::Solitaire);
}

void GameplayPivotController::SetToHome(bool) {
    if (GameplayPivot) GameplayPivot->gameObject().SetActive(false);
    GameplaySceneController::Setstatus(GameplaySceneController::GameStatus::Home);
}

void GameplayPivotController::MovePivot(const engine::Transform& position, float duration,
                                        const engine::AnimationCurve& curve) {
    if (!Gameplay) return;
    engine::Vector3 corners[4];
    Gameplay->GetWorldCorners(corners);
    const float bottom = corners[0].y;
    const float top = corners[1].y;
    // A flat screen rectangle gives no share to move to.
    if (top == bottom) {
        engine::Log::Warning("MovePivot: the gameplay rectangle has no height");
        return;
    }
    // The share counts up from the bottom edge: with bottom 100, top 900 and y 500 it is 400 / 800
    // = 0.5.
    MovePivot((position.position().y - bottom) / (top - bottom), duration, curve);
}

void GameplayPivotController::MovePivot(float ToY, float duration, const engine::AnimationCurve& curve) {
    if (!Gameplay || Solitaires.empty() || !Solitaires.front()) return;
    const float H = Gameplay->rect().height;
    const float toHeight = H * ToY;
    // Moving the centre by half the height difference keeps the bottom edge still: for H 1000 and
    // ToY 0.6 the height is 600 and y is -200, so the area spans -500 to 100.
    const engine::Vector2 toPosition{Solitaires.front()->anchoredPosition().x, (toHeight - H) / 2};
    if (moveAction) {
        moveAction->action = nullptr; // it must not write once more before it goes
        engine::Destroy(moveAction.Get());
        moveAction = {};
    }
    auto place = [this](float height, engine::Vector2 at) {
        for (auto& area : Solitaires) {
            if (!area) continue;
            area->SetSizeWithCurrentAnchors(false, height);
            area->SetAnchoredPosition(at);
        }
    };
    if (duration <= 0) {
        place(toHeight, toPosition);
        return;
    }
    // The first rectangle gives the start values for all of them.
    const float fromHeight = Solitaires.front()->rect().height;
    const engine::Vector2 fromPosition = Solitaires.front()->anchoredPosition();
    moveAction = TweenActionS::addTweenAction(
        &gameObject(),
        [place, fromHeight, toHeight, fromPosition, toPosition](float t) {
            place(fromHeight + (toHeight - fromHeight) * t,
                  {fromPosition.x + (toPosition.x - fromPosition.x) * t,
                   fromPosition.y + (toPosition.y - fromPosition.y) * t});
        },
        {0.0f, 1.0f}, duration, &curve);
}
