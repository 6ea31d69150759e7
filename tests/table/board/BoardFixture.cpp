/*
 * Sets up a headless app with a board that tests can play on. SetUp builds the template once per
 * test, and MakeBoard clones it, loads a record, starts the deal and runs one frame. The overload
 * with a position lets the deal end first, then rewrites the model and calls UpdateView to bring
 * the tiles in line. Step and Settle drive the clock in frames of 1/60 s.
 */
#include "tests/table/board/BoardFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "table/board/BoardTemplate.h"
#include "tests/table/model/TablePosition.h"

namespace board_test {

SolitairePlayingSaveData NewDeal(int draw) {
    SolitairePlayingSaveData record;
    record.Difficulity = draw;
    for (const SolitaireCardInfo& card : SolitairePlayingData::NewCardList())
        record.CardList.push_back({card.ValueNumber(), card.TypeNumber()});
    return record;
}

void BoardFixture::SetUp() {
    engine::Log::SetEcho(false);
    app = std::make_unique<engine::App>();
    engine::Prefs::SetCurrent(&prefs);
    previousDataDir = engine::Files::DataDir();
    engine::Files::SetDataDir(dataDir.path());
    screen = std::make_shared<ScreenDouble>();
    sounds = engine::GameObject::Create("Sounds")->AddComponent<Sounds>();
    templ = BuildBoardTemplate(nullptr, BoardSprites{});
    templ->Host = screen;
    screen->prefab = templ;
    app->Step(kFrame);
}

void BoardFixture::TearDown() {
    // The app goes first, while the test's prefs and data folder are still in place for whatever
    // its shutdown writes.
    app.reset();
    engine::Files::SetDataDir(previousDataDir);
    engine::Prefs::SetCurrent(nullptr);
    engine::Log::SetEcho(true);
}

SolitaireGameplayController* BoardFixture::MakeBoard(const SolitairePlayingSaveData& record) {
    board = engine::Instantiate(*templ);
    board->gameObject().SetActive(true);
    screen->board = board;
    board->Init(SolitairePlayingData::FromSaveData(record));
    board->Distribute();
    OnBoardMade();
    app->Step(kFrame);
    return board;
}

SolitaireGameplayController* BoardFixture::MakeBoard(std::string_view position, int draw) {
    MakeBoard(NewDeal(draw));
    Settle(); // the deal runs out before the position is laid
    table_test::Arrange(*board->Data, position);
    board->UpdateView();
    return board;
}

void BoardFixture::Step(float seconds) {
    // The small margin absorbs rounding in the sum: 0.1 s is six frames, and a sum just short of
    // 0.1 would otherwise add a seventh.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) app->Step(kFrame);
}

void BoardFixture::Settle() {
    // The cap of 300 frames keeps a board that never comes to rest from hanging the test run.
    for (int i = 0; i < 300 && board->isInBusy(); ++i) app->Step(kFrame);
}

SolitaireGameplayController::MoveInfo BoardFixture::Move(std::string_view from, int offset, std::string_view to) {
    return table_test::Move(*board->Data, from, offset, to);
}

bool BoardFixture::Play(std::string_view from, int offset, std::string_view to) {
    auto move = Move(from, offset, to);
    return board->MoveCard(move);
}

std::string BoardFixture::Position() const { return table_test::Describe(*board->Data); }

} // namespace board_test
