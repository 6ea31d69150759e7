#include "table/board/BoardTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/board/SolitaireGameplayTouchController.h"
#include "table/views/CardFailBlinkAnimation.h"
#include "table/views/ReverseHintBlinkController.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayMoveAnimationFunction.h"
#include "table/views/SolitaireGameplayPlayHolderController.h"
#include "table/views/SolitaireGameplayResultHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using L = BoardLayout;

constexpr int kOutlineOrder = 0;
const engine::Color kHighlightColor = engine::Color::FromBytes(0xF2, 0xC1, 0x4E); // gold accent

GameObject* Make(const std::string& name, Transform* parent, engine::Vector3 local = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().localPosition = local;
    return go;
}

SpriteRenderer* Draw(GameObject* go, std::shared_ptr<const engine::Sprite> sprite, int order) {
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}

// One card tile: a back root shown at first, a face root, the hint ghost source and the
// highlight drawn over the face while the card is held.
SolitaireGameplayCardTileController* BuildTile(Transform* parent, const BoardSprites& sprites) {
    GameObject* root = Make("CardTile", parent);
    auto* tile = root->AddComponent<SolitaireGameplayCardTileController>();
    tile->ViewLayerName = "Cards";

    GameObject* face = Make("Face", &root->transform());
    tile->Image = Draw(face, nullptr, 0);
    tile->ShowTransform = face;
    face->SetActive(false);

    GameObject* back = Make("Back", &root->transform());
    tile->HideImage = Draw(back, nullptr, 0);
    tile->HideTransform = back;

    GameObject* hint = Make("Hint", &root->transform());
    GameObject* ghost = Make("Ghost", &hint->transform());
    Draw(ghost, nullptr, 0); // blank: a hint gives each ghost its card's face
    ghost->SetActive(false);
    tile->HintImage = &hint->transform();

    GameObject* highlight = Make("Highlight", &root->transform());
    Draw(highlight, sprites.highlight, 0)->color = kHighlightColor;
    highlight->SetActive(false);
    tile->Highlight = highlight;
    return tile;
}

// A looping clip of one property of the animator's own object.
std::shared_ptr<const engine::ui::AnimatorController> Loop(const std::string& name, float length,
                                                            std::vector<engine::ui::AnimTrack> tracks) {
    auto clip = std::make_shared<engine::ui::AnimClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = true;
    clip->tracks = std::move(tracks);
    auto controller = std::make_shared<engine::ui::AnimatorController>();
    controller->states.push_back({name, clip, 1.0f});
    return controller;
}

// Card motion: glide speeds (reference pixels a second), the flip, the stock slides, the reshuffle
// flights, the shake of an illegal tap and the wiggle of a hint that says "draw". Curves keep the
// component's cubic ease-out (flip: a card turning about its vertical axis).
SolitaireGameplayMoveAnimationFunction* BuildAnimation(GameObject* root) {
    using engine::ui::AnimProperty;
    auto* anim = Make("Animation", &root->transform())->AddComponent<SolitaireGameplayMoveAnimationFunction>();
    anim->DistributeSpeed = 2100.0f;      // the whole deal lands in about 1.5 s
    anim->MoveTapSpeed = 3000.0f;         // a column to a foundation in about a quarter second
    anim->MoveDragSuccessSpeed = 3000.0f;
    anim->MoveDragFailSpeed = 2600.0f;
    anim->ShowCardDuration = 0.15f;
    anim->ReverseCardDuration = 0.2f;
    anim->ShuffleDelay = {0.0f, 0.45f};
    anim->ShuffleSpeed = {1800.0f, 2600.0f};
    anim->ChangeTileDistanceDuration = 0.2f;

    // Each animator is made before the component that copies its motion, so the copy sees this
    // frame's pose.
    GameObject* shake = Make("CardFailBlink", &root->transform());
    GameObject* target = Make("Target", &shake->transform());
    target->AddComponent<engine::ui::Animator>()->controller = Loop(
        "Shake", 0.4f,
        {{"", AnimProperty::PositionX, {{0.0f, 0.0f}, {0.05f, 16.0f}, {0.1f, -14.0f}, {0.15f, 11.0f}, {0.2f, -8.0f},
                                         {0.25f, 5.0f}, {0.3f, -3.0f}, {0.35f, 1.0f}, {0.4f, 0.0f}}, true},
         {"", AnimProperty::RotationZ, {{0.0f, 0.0f}, {0.05f, -3.0f}, {0.1f, 2.5f}, {0.15f, -2.0f}, {0.2f, 1.5f},
                                         {0.25f, -1.0f}, {0.3f, 0.5f}, {0.4f, 0.0f}}, true}});
    auto* blink = shake->AddComponent<CardFailBlinkAnimation>();
    blink->Target = &target->transform();
    shake->SetActive(false);
    anim->CardFailBlink = blink;

    GameObject* wiggle = Make("HintBlink", &root->transform());
    wiggle->AddComponent<engine::ui::Animator>()->controller = Loop(
        "Wiggle", 1.1f,
        {{"", AnimProperty::RotationZ, {{0.0f, 0.0f}, {0.08f, 7.0f}, {0.16f, -7.0f}, {0.24f, 5.0f}, {0.32f, -4.0f},
                                         {0.4f, 2.0f}, {0.48f, 0.0f}, {1.1f, 0.0f}}, true}});
    auto* hintBlink = wiggle->AddComponent<ReverseHintBlinkController>();
    wiggle->SetActive(false);
    anim->HintBlink = hintBlink;
    return anim;
}

} // namespace

SolitaireGameplayController* BuildBoardTemplate(Transform* parent, const BoardSprites& sprites) {
    GameObject* root = Make("Solitaire", parent);
    root->SetActive(false); // a template: only its clones wake
    auto* board = root->AddComponent<SolitaireGameplayController>();
    board->TileSize = {L::kCardWidth, L::kCardHeight};
    board->TileTouchSize = {L::kCardWidth + 24.0f, L::kCardHeight + 24.0f};
    board->TileHideDistance = L::kFanFaceDown;
    board->TileDistance = L::kFanFaceUp;
    board->PickLayerOrder = L::kPickOrder;
    board->BlockTouch = 0;

    GameObject* holderObject = Make("Holders", &root->transform());
    auto* holder = holderObject->AddComponent<SolitaireGameplayHolderController>();
    board->Holder = holder;

    // Tableau: seven columns, each with its empty-pile outline.
    GameObject* tableau = Make("Tableau", &holderObject->transform(), {0.0f, L::kTableauY});
    auto* columns = tableau->AddComponent<SolitaireGameplayPlayHolderController>();
    holder->PlayHolders = columns;
    for (int i = 0; i < 7; ++i) {
        GameObject* c = Make("Column " + std::to_string(i), &tableau->transform(), {L::ColumnX(i), 0.0f});
        auto* column = c->AddComponent<SolitaireGameplayPlayHolderTileController>();
        column->LayerOrder = L::kCardOrder;
        columns->Tiles.emplace_back(column);
        board->MaskSpriteImages.emplace_back(Draw(Make("Outline", &c->transform()), sprites.outline, kOutlineOrder));
    }

    // Foundations on the left four columns, each with its mark and cascade anchor.
    GameObject* results = Make("Foundations", &holderObject->transform(), {0.0f, L::kTopRowY});
    auto* foundations = results->AddComponent<SolitaireGameplayResultHolderController>();
    holder->ResultHolders = foundations;
    for (int i = 0; i < 4; ++i) {
        GameObject* f = Make("Foundation " + std::to_string(i), &results->transform(), {L::ColumnX(i), 0.0f});
        auto* foundation = f->AddComponent<SolitaireGameplayResultHolderTileController>();
        foundation->LayerOrder = L::kCardOrder;
        foundations->Tiles.emplace_back(foundation);
        board->MaskSpriteImages.emplace_back(Draw(Make("Marker", &f->transform()), sprites.foundation, kOutlineOrder));
        GameObject* anchor = Make("Anim", &f->transform());
        Make("CardSlot", &anchor->transform());
        board->HoldersAnimTransform.emplace_back(&anchor->transform());
    }

    // Stock on the right column; the waste fans to its left, its top nearest the stock.
    GameObject* s = Make("Stock", &holderObject->transform(), {L::ColumnX(6), L::kTopRowY});
    auto* stock = s->AddComponent<SolitaireGameplayReverseHolderController>();
    stock->LayerOrder = L::kCardOrder;
    stock->DragThreshold = 20.0f;
    stock->Image = Draw(Make("Placeholder", &s->transform()), sprites.stock, kOutlineOrder);
    board->MaskSpriteImages.emplace_back(stock->Image);
    GameObject* waste = Make("Waste", &s->transform(), {-L::kColumnPitch, 0.0f});
    stock->DistributesTransform = &waste->transform();
    for (int i = 0; i < 3; ++i) {
        float x = -L::kWasteStep * static_cast<float>(2 - i);
        stock->DistributePositions.emplace_back(&Make("Slot " + std::to_string(i), &waste->transform(), {x, 0.0f})->transform());
    }
    holder->ReverseHolder = stock;
    holder->positionToDistbuteCard = &Make("DealOrigin", &s->transform())->transform();

    // Cards, made from the tile template when a game starts.
    GameObject* cards = Make("Cards", &root->transform());
    auto* cardController = cards->AddComponent<SolitaireGameplayCardController>();
    cardController->DragThreshold = 24.0f;
    cardController->CardPrefab = BuildTile(&cards->transform(), sprites);
    board->CardController = cardController;

    board->anim = BuildAnimation(root);
    board->touchController = Make("Touch", &root->transform())->AddComponent<SolitaireGameplayTouchController>();
    return board;
}
