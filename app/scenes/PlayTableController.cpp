/*
 * Runs one classic game at a time on a board cloned from the prefab that `screen` holds, and turns
 * the button row's presses into calls on that board. NewDeal replaces the board; the other methods
 * look the current one up through `screen` each time and do nothing without it. The board's
 * card-status event leads back into Refresh, which rewrites the move and hint labels, while Update
 * polls the clock.
 */
#include "app/scenes/PlayTableController.h"

#include "screens/GameSettingsManager.h"
#include "screens/GameplaySceneController.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/effects/Sounds.h"
#include "table/model/SolitairePlayingData.h"
#include "toolkit/FuncStr.h"

namespace {
SolitairePlayingSaveData NewDealRecord(int draw) {
    SolitairePlayingSaveData record;
    record.Difficulity = draw;
    // Each card is stored as value first, then type, in the shuffled order.
    for (const SolitaireCardInfo& card : SolitairePlayingData::NewCardListRandomShuffle())
        record.CardList.push_back({card.ValueNumber(), card.TypeNumber()});
    return record;
}

void Play(Sounds::Clip Sounds::*clip) {
    if (Sounds* sounds = Sounds::Instance()) Sounds::Play(sounds->*clip);
}
} // namespace

void PlayTableController::Start() { NewDeal(); }

void PlayTableController::NewDeal() {
    if (!screen || !screen->SolitairePrefab) return;
    if (SolitaireGameplayController* old = screen->SolitaireGameplay.Get()) engine::Destroy(&old->gameObject());
    Message("");

    SolitaireGameplayController* board = engine::Instantiate(*screen->SolitairePrefab, SolitaireView.Get());
    board->gameObject().SetActive(true);
    screen->SolitaireGameplay = board;
    engine::Ref<SolitaireGameplayController> self = board;
    // Attached before Init, so a status change raised during Init already reaches Refresh, whose
    // check on Data covers a board that has none yet.
    board->OnCardStatusChanged.AddListener([this] { Refresh(); });
    board->Init(NewDealRecord(GameSettingsManager::Is1Card() ? 1 : 3));
    // The board is held as a Ref and checked first, so a completion that comes after the board is
    // gone does nothing.
    board->OnSolitaireCompleted.AddListener([this, self] {
        if (!self) return;
        self->HideAllMask();
        self->AnimateFinish([this] { Message("You won!"); });
    });
    screen->UpdateScore(0);
    screen->SetButtonInteract(false); // the deal unlocks them when it ends
    board->Distribute();
    Play(&Sounds::Card_Slide);
    // No running clock gives -1, so the next Update writes the label even if the new game stands
    // at the second last shown.
    lastSecond_ = -1;
    Refresh();
}

void PlayTableController::Undo() {
    SolitaireGameplayController* board = screen ? screen->SolitaireGameplay.Get() : nullptr;
    if (board && board->Undo()) Play(&Sounds::Card_Undo);
}

void PlayTableController::Hint() {
    SolitaireGameplayController* board = screen ? screen->SolitaireGameplay.Get() : nullptr;
    if (!board || !board->Data || board->Completed) return;
    // The same test makes Refresh caption this button "Auto". The buttons are locked before the
    // autoplay starts.
    if (board->Data->isAutocompleable()) {
        screen->SetButtonInteract(false);
        board->Autoplay({});
        return;
    }
    if (!board->Hint()) Message("No moves left");
}

void PlayTableController::Reshuffle() {
    SolitaireGameplayController* board = screen ? screen->SolitaireGameplay.Get() : nullptr;
    if (board && board->Shuffle()) Play(&Sounds::Card_Shuffle);
}

void PlayTableController::Update() {
    SolitaireGameplayController* board = screen ? screen->SolitaireGameplay.Get() : nullptr;
    if (!board || !board->Data || !timeLabel) return;
    // The cast drops the fraction: 12.0 to 12.9 all give 12, so the text is rebuilt once a second
    // and not every frame.
    int second = static_cast<int>(board->Data->Time);
    if (second == lastSecond_) return;
    lastSecond_ = second;
    timeLabel->text = "Time " + FuncStr::secondToString(board->Data->Time);
}

void PlayTableController::Refresh() {
    SolitaireGameplayController* board = screen ? screen->SolitaireGameplay.Get() : nullptr;
    if (!board || !board->Data) return;
    if (movesLabel) movesLabel->text = "Moves " + std::to_string(board->Data->Moves.size());
    if (hintLabel) hintLabel->text = board->Data->isAutocompleable() && !board->Completed ? "Auto" : "Hint";
}

void PlayTableController::Message(const char* text) {
    if (messageLabel) messageLabel->text = text;
}
