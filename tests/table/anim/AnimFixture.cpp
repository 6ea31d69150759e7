/*
 * Sets up a card table with a camera and lets tests advance it in fine time steps, with mouse
 * input given as world positions. Each input helper converts its position through the main camera,
 * injects the events and runs one frame so the board reacts before the next call. A board has to
 * be laid with Laid() before the helpers that read it are used.
 */
#include "tests/table/anim/AnimFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"
#include "tests/table/model/TablePosition.h"

namespace anim_test {

void AnimFixture::SetUp() {
    BoardFixture::SetUp();
    // Tagged as the main camera because ScreenOf looks it up through Camera::main().
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    app->Step(kFine);
}

SolitaireGameplayController* AnimFixture::Laid(std::string_view position, int draw) {
    MakeBoard(position, draw);
    Settle();
    screen->hasAnim = false;
    return board;
}

// Adding 0.5 rounds to the nearest frame count instead of cutting off. The time given to watch is
// i * kFine, so it gathers no rounding error from repeated adding.
void AnimFixture::Run(float seconds, const std::function<void(float)>& watch) {
    const int frames = static_cast<int>(seconds / kFine + 0.5f);
    for (int i = 1; i <= frames; ++i) {
        app->Step(kFine);
        if (watch) watch(static_cast<float>(i) * kFine);
    }
}

// Returns the time waited: 0 if the board was idle already, about limit if it never came to rest.
float AnimFixture::Settle(float limit) {
    float t = 0.0f;
    while (board->isInBusy() && t < limit) {
        app->Step(kFine);
        t += kFine;
    }
    return t;
}

Tile* AnimFixture::TileOf(std::string_view code) {
    return board->CardController->TileOf(table_test::FindCard(*board->Data, code));
}

engine::Vector2 AnimFixture::ScreenOf(engine::Vector3 world) const {
    return engine::Camera::main()->WorldToScreenPoint(world).xy();
}

void AnimFixture::Press(engine::Vector3 world) {
    app->input().InjectMouseMove(ScreenOf(world));
    app->input().InjectMouseDown(0, ScreenOf(world));
    app->Step(kFine);
}

void AnimFixture::MoveTo(engine::Vector3 world) {
    app->input().InjectMouseMove(ScreenOf(world));
    app->Step(kFine);
}

void AnimFixture::Release(engine::Vector3 world) {
    app->input().InjectMouseMove(ScreenOf(world));
    app->input().InjectMouseUp(0, ScreenOf(world));
    app->Step(kFine);
}

void AnimFixture::Tap(engine::Vector3 world) {
    Press(world);
    Release(world);
}

// Counts the active children that are not tiles.
int AnimFixture::Ghosts() {
    int n = 0;
    engine::Transform& cards = board->CardController->transform();
    for (int i = 0; i < cards.childCount(); ++i) {
        engine::GameObject& child = cards.GetChild(i)->gameObject();
        if (child.activeSelf() && !child.GetComponent<Tile>()) ++n;
    }
    return n;
}

engine::Vector3 AnimFixture::StockPosition() { return board->Holder->ReverseHolder->transform().position(); }

engine::Vector3 AnimFixture::WastePosition(int slot) {
    return board->Holder->ReverseHolder->DistributePositions[static_cast<size_t>(slot)]->position();
}

} // namespace anim_test
