/*
 * Turns the player's and autoplay's requests into changes of one game's model, and lets the tiles
 * follow afterwards through `anim` or a snap. Init must run first: it takes ownership of the game,
 * points the pile views at its piles and hooks scoring to the move start event; Distribute then
 * brings the tableau into view. Moves, draws and reshuffles each end as an entry in Data->Moves
 * carrying the score numbers that stood after it, so Undo can drop the last entry and read the one
 * before. Playing gates the clock, and Completed shuts out moves, undo and reshuffles after the
 * win.
 */
#include "table/board/SolitaireGameplayController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "table/effects/SfxSolitaireManager.h"
#include "table/effects/Sounds.h"
#include "table/model/SolitaireMoveNumbers.h"
#include "table/model/SolitaireRandom.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayMoveAnimationFunction.h"
#include "table/views/SolitaireGameplayPlayHolderController.h"
#include "table/views/SolitaireGameplayResultHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"
#include "toolkit/FuncMath.h"

using Kind = SolitaireHolderInfo::Type;

int SolitaireGameplayController::shuffleCardsAvailable = 0;
// These defaults hold until a win; AnimateFinish then overwrites the entry of each foundation that
// has a card.
std::array<SolitaireCardInfo::Type, 4> SolitaireGameplayController::CardTypes = {
    SolitaireCardInfo::Type::Clover, SolitaireCardInfo::Type::Heart, SolitaireCardInfo::Type::Pike,
    SolitaireCardInfo::Type::Tile};

namespace {
constexpr float kAutoplayStep = 0.15f;
constexpr float kMaskFade = 0.15f;
constexpr float kWinMusicVolume = 0.1f;
constexpr float kWinMusicRestore = 3.0f;

// The letter icon of a suit: Heart 4, Clover 2, Tile 3, Pike 1.
int SuitIcon(SolitaireCardInfo::Type suit) {
    switch (suit) {
    case SolitaireCardInfo::Type::Heart: return 4;
    case SolitaireCardInfo::Type::Clover: return 2;
    case SolitaireCardInfo::Type::Tile: return 3;
    case SolitaireCardInfo::Type::Pike: return 1;
    }
    return 0;
}

// A reshuffle also has the stock at both ends, so equal piles alone do not make a draw.
bool IsDraw(const SolitairePlayingData::MoveInfo& move) {
    return move.From && move.From == move.To && move.From->type == Kind::Reverse && !move.IsShuffle();
}
} // namespace

void SolitaireGameplayController::MoveEvent::Invoke(MoveInfo& move) {
    // By index: a listener may add listeners.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i](move);
}

void SolitaireGameplayController::Event::Invoke() {
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

// The listeners are added on every call, so a second call would score each move twice.
void SolitaireGameplayController::Init(std::unique_ptr<SolitairePlayingData> game) {
    if (Sounds* sounds = Sounds::Instance()) sounds->ResetPianoChord();
    if (!game) {
        engine::Log::Error("board: no game to build");
        return;
    }
    // The game comes with its moves already replayed and checked (FromSaveData): each card slot
    // holds the card the reshuffles left there, so the tiles are made straight in that order.
    Data = std::move(game);
    SolitairePlayingData& built = *Data;

    // The views keep plain pointers into the game's piles. They stay valid only as long as Data
    // keeps this game and its pile lists are not rebuilt.
    if (Holder) {
        SolitaireGameplayHolderController& views = *Holder;
        if (views.PlayHolders)
            for (size_t i = 0; i < views.PlayHolders->Tiles.size() && i < built.Holder.PlayHolders.size(); ++i)
                if (auto& column = views.PlayHolders->Tiles[i]) column->info = &built.Holder.PlayHolders[i];
        if (views.ResultHolders)
            for (size_t i = 0; i < views.ResultHolders->Tiles.size() && i < built.Holder.ResultHolders.size(); ++i)
                if (auto& foundation = views.ResultHolders->Tiles[i]) foundation->info = &built.Holder.ResultHolders[i];
        if (views.ReverseHolder) views.ReverseHolder->info = &built.Holder.Stock();
    }
    if (CardController) CardController->GenerateCard();

    // A fresh deal leaves the clock stopped until ScoreMove sees the first move; a game resumed
    // with moves runs at once.
    Playing = !built.Moves.empty();

    OnSolitaireCompleted.AddListener([this] {
        Playing = false;
        Completed = true;
    });
    OnCardMoveStart.AddListener([this](MoveInfo& move) { ScoreMove(move); });
    // Runs after RestoreNumbers, so whatever streak was restored, the next combo after an undo
    // counts from 0.
    OnCardUndo.AddListener([this](MoveInfo&) { Data->ComboIndex = 0; });

    // The template is laid out for the right hand, so only a left-handed player needs the
    // mirroring.
    if (!host().IsRightHand()) RightHand(false);
    if (Holder && Holder->PlayHolders) Holder->PlayHolders->gameObject().SetActive(false);
}

void SolitaireGameplayController::Distribute() {
    if (!Data) return;
    if (Holder && Holder->PlayHolders) Holder->PlayHolders->gameObject().SetActive(true);
    // The move list alone decides, so a game with every move undone is dealt like a new one.
    if (Data->Moves.empty()) {
        if (anim) anim->DistributeCard();
    } else {
        if (Holder && Holder->PlayHolders) Holder->PlayHolders->CheckTileDistance(false);
        UpdateView();
    }
}

// The move is passed by reference because scoring writes its numbers into it on move start. The
// history takes its copy only after that, so what an OnCardMoved listener changes reaches the
// caller's move but not the stored one. Completed is set by a listener of the completion event,
// which closes this method to later moves.
bool SolitaireGameplayController::MoveCard(MoveInfo& move) {
    // Once won, the foundation cards are hidden under the cascade: nothing may move them.
    if (!Data || Completed) return false;
    if (!Data->Holder.isMoveCorrect(move)) return false;
    OnCardMoveStart.Invoke(move);
    Data->Holder.MoveCard(move);
    Data->Moves.push_back(move);
    OnCardMoved.Invoke(move);
    OnCardStatusChanged.Invoke();
    if (Data->isCompleted()) OnSolitaireCompleted.Invoke();
    return true;
}

// Runs before the model changes, so the moved card is still found in its old pile and the combo
// tests see the position before the move.
void SolitaireGameplayController::ScoreMove(MoveInfo& move) {
    SolitairePlayingData& game = *Data;
    Playing = true;
    if (HintBlink) HintBlink->text.clear();
    SolitaireCardInfo* card = move.From ? move.From->GetPlayableCard(move.FromOffset) : nullptr;
    // A gold card gives up its mark as it goes to a foundation, while its Score is still attached.
    if (card && card->Score && move.To && move.To->type == Kind::Result) game.RemoveGold(*card);

    if (ComboCount && game.Holder.isMoveCombo(move)) {
        // One move can be credited with several cards, and the streak grows by all of them at
        // once.
        int credited = static_cast<int>(game.GetBenefit(move).ComboCards.size());
        // Held at the end of the range, not wrapped: the numbers may come from a damaged save.
        const int64_t before = game.ComboIndex;
        game.ComboIndex = FuncMath::SaturatingAdd(game.ComboIndex, credited);
        std::array<int32_t*, 5> counters = {&game.Combo_C, &game.Combo_O1, &game.Combo_M, &game.Combo_B, &game.Combo_O2};
        std::array<int32_t*, 5> icons = {&game.Combo_Icon_C, &game.Combo_Icon_O1, &game.Combo_Icon_M,
                                         &game.Combo_Icon_B, &game.Combo_Icon_O2};
        // Lights the letters at the streak places this move newly reached, and places past the
        // fifth light none. With a streak of 3 and 4 cards credited, p runs from min(7, 5) - 1 = 4
        // down to 3, so Combo_O2 and Combo_B each gain one, while the streak itself becomes 7. The
        // test for p >= 0 keeps a negative loaded streak from indexing before the arrays.
        for (int64_t p = std::min<int64_t>(before + credited, 5) - 1; p >= before && p >= 0; --p) {
            int32_t& counter = *counters[static_cast<size_t>(p)];
            counter = FuncMath::SaturatingAdd(counter, 1);
            if (card) *icons[static_cast<size_t>(p)] = SuitIcon(card->type);
        }
        game.ComboValue = credited;
    } else {
        game.ComboIndex = 0;
    }
    // Adds the whole streak, not just the new cards: three one-card combos in a row from a streak
    // of 0 give 1 + 2 + 3 = 6. A move that breaks the streak adds 0.
    game.Score = FuncMath::SaturatingAdd(game.Score, game.ComboIndex);

    CopyMoveNumbers(move, game); // kept in the move so that undo can restore them

    host().UpdateScore(game.Score);
    engine::Log::Info(std::to_string(game.ComboIndex));

    Sounds* sounds = Sounds::Instance();
    if (!sounds) return;
    if (move.To && move.To->type == Kind::Result)
        sounds->PlayPianoChord(AutoplayRunning);
    else if (move.From && move.From->type == Kind::Play)
        Sounds::Play(sounds->Card_Move);
    else
        Sounds::Play(sounds->Card_Out_From_Stock);
}

void SolitaireGameplayController::RestoreNumbers() {
    SolitairePlayingData& game = *Data;
    // From the move that is now last; with none left, every number is 0.
    CopyMoveNumbers(game, game.Moves.empty() ? MoveInfo{} : game.Moves.back());
}

bool SolitaireGameplayController::Undo() {
    if (!Data || Data->Moves.empty() || isInBusy() || Completed) return false;
    StopHint();
    host().SetButtonInteract(false);

    // A copy, since the entry is popped before the move is used to reverse the model and animate.
    MoveInfo move = Data->Moves.back();
    OnCardUndoStart.Invoke(move);
    Data->Moves.pop_back();
    RestoreNumbers();

    SolitaireHolderInfo& stock = Data->Holder.Stock();
    if (move.IsShuffle()) {
        // For a reshuffle FromOffset holds the stock index from before it, not a card offset. The
        // index is put back and the exchanged switches return the cards, in the model and in the
        // tiles alike.
        stock.RHolderIndex = move.FromOffset;
        SolitaireHolderData::ShuffleInfo back = move.Shuffle->Exchanged();
        Data->ApplyShuffle(back);
        if (CardController) CardController->ApplyShuffle(back);
        if (anim) anim->UndoShuffle(move);
    } else {
        Data->Holder.ReverseMoveCard(move);
        if (anim) {
            // The index has already been reversed here. With 24 stock cards, an index back at 23
            // means the undone draw had turned the full waste back into the stock; any other index
            // means it had dealt new cards. Each has its own animation.
            if (IsDraw(move) && move.FromOffset > 0) {
                if (stock.RHolderIndex == stock.Count() - 1)
                    anim->UndoReverseWithdrawal();
                else
                    anim->UndoReverseNewCard(move);
            } else {
                anim->UndoMoveTap(move);
            }
        }
    }
    OnCardUndo.Invoke(move);
    OnCardStatusChanged.Invoke();
    return true;
}

bool SolitaireGameplayController::Shuffle() {
    if (!Data || Data->Holder.Stock().Cards.empty() || isInBusy() || Completed) return false;
    StopHint();
    SolitairePlayingData& game = *Data;
    SolitaireHolderInfo& stock = game.Holder.Stock();
    SolitaireHolderData::ShuffleInfo info = game.Holder.GetShuffleInfo();
    shuffleCardsAvailable = static_cast<int>(info.Switches.size());

    MoveInfo move;
    move.From = move.To = &stock;
    // Must be read before the index is reset below, as Undo needs the old value.
    move.FromOffset = stock.RHolderIndex;
    move.Shuffle = info;
    // A reshuffle changes no score, but it can be the last entry when a later move is undone, and
    // RestoreNumbers then reads the numbers from it.
    CopyMoveNumbers(move, game);

    // Model and tiles get the same switches, which keeps each tile matched to its card slot.
    game.ApplyShuffle(info);
    if (CardController) CardController->ApplyShuffle(info);
    // No stock card is turned any more, so drawing begins again from the start.
    stock.RHolderIndex = -1;
    game.Moves.push_back(move);

    OnCardShuffled.Invoke();
    OnCardStatusChanged.Invoke();
    if (anim) anim->Shuffle(move);
    return true;
}

bool SolitaireGameplayController::Hint() {
    if (!Data) return false;
    // A second request replaces the hint on show instead of being refused.
    if (isHintViewing || isInBusy() || Data->isCompleted()) {
        StopHint();
        isHintViewing = false;
    }
    if (HintBlink) HintBlink->text.clear();
    std::optional<std::vector<MoveInfo>> moves = GetHintInfo();
    if (!moves) return false;
    isHintViewing = true;
    if (anim) anim->Hint(*moves, this, {});
    return true;
}

void SolitaireGameplayController::StopHint() {
    if (!anim) return;
    // A copy: an action may start a new hint, which refills the list.
    std::vector<std::function<void()>> actions = anim->StopHint;
    for (auto& action : actions)
        if (action) action();
}

std::optional<std::vector<SolitaireGameplayController::MoveInfo>> SolitaireGameplayController::GetHintInfo() const {
    if (!Data) return std::nullopt;
    std::vector<MoveInfo> moves = Data->Holder.GetAllAvailableHintMove(Data->Difficulity);
    // Drops column-to-column hints that lead nowhere: a card that has already been in two or more
    // holders could be sent back and forth, and a king at index 0 would only swap one empty column
    // for another. Moves from the stock or to a foundation are kept.
    std::erase_if(moves, [](const MoveInfo& m) {
        if (m.From->type != Kind::Play || m.To->type != Kind::Play) return false;
        const SolitaireCardInfo* card = m.From->GetPlayableCard(m.FromOffset);
        if (!card) return true;
        bool movedBefore = card->Holders.size() >= 2;
        bool kingAtBottom = card->value == SolitaireCardInfo::Value::K && card->GetHolderIndex() == 0;
        return movedBefore || kingAtBottom;
    });
    // An empty list becomes nullopt, so a caller holding a value has at least one move to show.
    if (moves.empty()) return std::nullopt;
    return moves;
}

// Comes straight from the model, without the filter that GetHintInfo applies.
std::optional<SolitaireGameplayController::MoveInfo> SolitaireGameplayController::GetFirstHintInfo() const {
    if (!Data) return std::nullopt;
    return Data->GetHintInfo();
}

bool SolitaireGameplayController::isInBusy() const { return CardController && CardController->AnyBusy(); }

void SolitaireGameplayController::Autoplay(std::function<void()> onFinish) {
    // A call during a running autoplay is dropped, and its onFinish is never run.
    if (AutoplayRunning) return;
    AutoplayRunning = true;
    StopHint();
    StartCoroutine(AutoplaySteps(std::move(onFinish)));
}

engine::Routine SolitaireGameplayController::AutoplaySteps(std::function<void()> onFinish) {
    for (;;) {
        co_await engine::Seconds{kAutoplayStep};
        std::optional<MoveInfo> next = Data ? GetFirstHintInfo() : std::nullopt;
        bool moved = false;
        // A stock card with an offset above 0 is not played yet. This step draws instead, and the
        // next round asks for a move again from the new position.
        if (next && next->From->type == Kind::Reverse && next->FromOffset > 0) {
            const SolitaireHolderInfo& stock = Data->Holder.Stock();
            // Taken before MoveCard, which changes the index. When the whole stock is turned, the
            // draw takes the waste back and needs the withdrawal animation.
            bool fullyTurned = stock.RHolderIndex == stock.Count() - 1;
            MoveInfo draw = Data->Holder.GetReverseMove(Data->Difficulity);
            moved = MoveCard(draw);
            if (anim) {
                if (fullyTurned)
                    anim->ReverseWithdrawal();
                else
                    anim->ReverseNewCard(draw);
            }
        } else if (next) {
            MoveInfo move = *next;
            moved = MoveCard(move);
            if (anim) anim->MoveTap(move);
        }
        // A refused step would repeat forever; end as if nothing were left.
        if (!moved) break;
    }
    // Cleared before the callback, so onFinish may start a new autoplay.
    AutoplayRunning = false;
    if (onFinish) onFinish();
    host().ResetUI(true);
}

void SolitaireGameplayController::FlipPosition(engine::Transform& t) {
    t.localPosition.x = -t.localPosition.x;
}

// Mirrors by negating local x, so each call with a changed side undoes the previous one: column 0
// goes from -444 to 444 and back. Parents and children are both flipped because each position is
// relative to its parent.
void SolitaireGameplayController::RightHand(bool right) {
    if (right == isRightHand) return;
    isRightHand = right;
    if (!Holder) return;
    SolitaireGameplayHolderController& views = *Holder;
    if (views.PlayHolders) {
        FlipPosition(views.PlayHolders->transform());
        for (auto& column : views.PlayHolders->Tiles)
            if (column) FlipPosition(column->transform());
    }
    if (views.ResultHolders) {
        FlipPosition(views.ResultHolders->transform());
        for (auto& foundation : views.ResultHolders->Tiles)
            if (foundation) FlipPosition(foundation->transform());
    }
    if (SolitaireGameplayReverseHolderController* stock = views.ReverseHolder.Get()) {
        FlipPosition(stock->transform());
        if (stock->DistributesTransform) FlipPosition(*stock->DistributesTransform);
        for (auto& slot : stock->DistributePositions)
            if (slot) FlipPosition(*slot);
        // Keeps the slots listed from left to right. The template's -96, -48, 0 flip to 96, 48, 0,
        // and reversing gives 0, 48, 96.
        std::reverse(stock->DistributePositions.begin(), stock->DistributePositions.end());
    }
}

void SolitaireGameplayController::UpdateView() {
    if (!CardController) return;
    CardController->UpdateVisibleAll();
    CardController->UpdatePositionAll();
    CardController->UpdateLayerAll();
}

void SolitaireGameplayController::HideAllMask() {
    // Ends a fade still running, so two tweens never write the same colours.
    if (HideMaskAction) engine::Destroy(HideMaskAction.Get());
    // Remembers each starting colour, because the fade scales the original alpha rather than the
    // current one: a mask at 0.8 stands at 0.6 when v is 0.25. Scaling the current alpha would
    // compound from step to step.
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Color>> masks;
    for (auto& mask : MaskSpriteImages)
        if (mask) masks.emplace_back(mask, mask->color);
    HideMaskAction = TweenActionS::addTweenAction(
        &gameObject(),
        [masks](float value) {
            float v = std::clamp(value, 0.0f, 1.0f);
            for (const auto& [mask, color] : masks)
                if (mask) mask->color = color.WithAlpha(color.a * (1.0f - v));
        },
        {0.0f, 1.0f}, kMaskFade, nullptr);
}

void SolitaireGameplayController::AnimateFinish(std::function<void()> onFinish) {
    engine::Log::Error("show animation finish");
    SolitairePlayingData* game = Data.get();
    if (game)
        for (size_t i = 0; i < CardTypes.size(); ++i) {
            const SolitaireHolderInfo& foundation = game->Holder.ResultHolders[i];
            // The suit is read from the first card; an empty foundation keeps its earlier entry.
            if (!foundation.Cards.empty()) CardTypes[i] = foundation.Cards.front()->type;
        }
    // Handed over before ShowEffectCard starts the cascade.
    SfxSolitaireManager::FoundationSuits = CardTypes;
    if (CardController)
        for (auto& tile : CardController->Cards)
            if (tile) tile->gameObject().SetActive(false);
    for (auto& anchor : HoldersAnimTransform)
        if (anchor) anchor->gameObject().tag = "Foundation";

    // Kept for the skip button, while the cascade's own end runs the copy captured below.
    OnFinishAction = onFinish;
    engine::Ref<engine::GameObject> skip = host().StopEffectWinButtonObject();
    if (skip) skip->SetActive(true);
    SfxSolitaireManager::ShowEffectCard(static_cast<int>(SfxSolitaireManager::EffectSolitaireWin::Diamond), 0.0f,
                                        [skip, onFinish] {
                                            if (skip) skip->SetActive(false);
                                            if (onFinish) onFinish();
                                        });

    if (host().MusicIsOn()) {
        engine::Audio::SetVolume(engine::AudioBus::Music, kWinMusicVolume);
        StartCoroutine(RestoreMusic());
    }
    if (Sounds* sounds = Sounds::Instance()) Sounds::Play(sounds->Win);
}

engine::Routine SolitaireGameplayController::RestoreMusic() {
    co_await engine::Seconds{kWinMusicRestore};
    // Asked again because the music may have been switched off during the wait.
    if (host().MusicIsOn()) engine::Audio::SetVolume(engine::AudioBus::Music, 1.0f);
}

// Gives a gold mark to one tableau card in use that has none yet. The lowest value wins, then a
// card that a foundation would accept now, then chance: from 9, 4 and 4, only the fours remain,
// and if just one of them can be played it gets the mark. With no candidate nothing happens.
void SolitaireGameplayController::AttachStar(const MoveInfo& move) {
    if (!Data || !move.From || !move.To) return;
    SolitairePlayingData& game = *Data;
    std::vector<SolitaireCardInfo*> candidates;
    // Refuses null and repeated cards; the source column is asked twice and may give the same card
    // both times.
    auto consider = [&](SolitaireCardInfo* card) {
        if (card && card->InUse && !card->Score &&
            std::find(candidates.begin(), candidates.end(), card) == candidates.end())
            candidates.push_back(card);
    };
    for (SolitaireHolderInfo& pile : game.Holder.PlayHolders) {
        if (&pile == move.To) continue;
        if (&pile != move.From) {
            consider(pile.Top());
        } else {
            consider(pile.GetPlayableCard(move.FromOffset - 1));
            if (move.To->type == Kind::Play) consider(pile.Top());
        }
    }
    if (candidates.empty()) return;
    int lowest = 13;
    for (auto* c : candidates) lowest = std::min(lowest, c->ValueNumber());
    std::erase_if(candidates, [&](SolitaireCardInfo* c) { return c->ValueNumber() != lowest; });
    std::vector<SolitaireCardInfo*> playable;
    for (auto* c : candidates)
        for (SolitaireHolderInfo& foundation : game.Holder.ResultHolders) {
            MoveInfo m;
            m.From = c->Holder;
            m.To = &foundation;
            m.FromOffset = c->GetHolderPlayingOffset();
            if (game.Holder.isMoveCorrect(m)) {
                playable.push_back(c);
                break;
            }
        }
    // With no playable card, all the lowest candidates stay in the draw.
    const auto& pool = playable.empty() ? candidates : playable;
    int pick = SolitaireRandom::Default().Range(0, static_cast<int>(pool.size()));
    SolitaireCardInfo& card = *pool[static_cast<size_t>(pick)];
    // The model gets its mark even when there is no star template or tile to show it.
    game.AddGold(card);
    if (!CardController || !CardController->StarMark) return;
    // The star binds itself to the tile it is cloned under.
    if (SolitaireGameplayCardTileController* tile = CardController->TileOf(&card))
        engine::Instantiate(*CardController->StarMark, &tile->transform())->SetActive(true);
}

void SolitaireGameplayController::ClearAllStar() {
    if (!Data) return;
    // Removes nothing here; each mark's time is moved to its end, so it counts as run out.
    for (auto& mark : Data->AttachGolds)
        if (mark) mark->Time = mark->Duration;
}

void SolitaireGameplayController::Update() {
    if (!Playing || !Data) return;
    // Game time stands still while the host counts an overlap, so that time is not added to the
    // game.
    if (host().OverlapPlayingCount() > 0) return;
    Data->Update(engine::Time::deltaTime());
}
