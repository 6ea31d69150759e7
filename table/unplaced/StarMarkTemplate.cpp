/*
 * Assembles the star mark in code: a root with a world-space canvas and a
 * SolitaireCardStarController, and under it two pictures of the same sprite, size and place. The
 * controller gets the canvas to sort and the upper picture to empty; the lower one has no link to
 * it and does not change.
 */
#include "table/unplaced/StarMarkTemplate.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "table/unplaced/SolitaireCardStarController.h"

namespace {

using engine::GameObject;
using L = BoardLayout;

// A side of 60 reaches 30 from the star's centre, so at kStarMarkAt the star extends 12 past the
// card's right edge and 15 above its top.
constexpr float kStarMarkSize = 60.0f;
// A badge on the card's upper right corner, reaching into the column gap but not onto the next card.
constexpr engine::Vector2 kStarMarkAt{L::kCardWidth / 2 - 18.0f, L::kCardHeight / 2 - 15.0f};

} // namespace

GameObject* BuildStarMark(engine::Transform* parent, const BoardSprites& sprites) {
    GameObject* root = GameObject::Create("StarMark", parent);
    root->AddComponent<engine::ui::RectTransform>();
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::Canvas::RenderMode::WorldSpace;
    auto* star = root->AddComponent<SolitaireCardStarController>();
    star->canvas = canvas;
    auto picture = [&](const std::string& name, engine::Color color) {
        GameObject* go = GameObject::Create(name, &root->transform());
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->sizeDelta = {kStarMarkSize, kStarMarkSize};
        rt->SetAnchoredPosition(kStarMarkAt);
        auto* image = go->AddComponent<engine::ui::Image>();
        image->sprite = sprites.star;
        image->color = color;
        // Keeps the pictures from taking pointer hits meant for the card.
        image->raycastTarget = false;
        return image;
    };
    // Created before "Left" so that it is drawn beneath it.
    picture("Spent", engine::Color{0.1f, 0.1f, 0.1f, 0.45f});
    engine::ui::Image* left = picture("Left", engine::Color{1, 1, 1, 1});
    left->type = engine::ui::Image::Type::Filled;
    left->fillMethod = engine::ui::Image::FillMethod::Radial360;
    left->fillOrigin = 2;  // from the top
    star->image = left;
    // The template stays inactive; SolitaireCardStarController::Instantiate activates each clone.
    root->SetActive(false);
    return root;
}
