/*
 * Gives scene buttons access to the deal_batch functions, which find, play out, format and sort
 * deals, and adds the file handling and the progress label. ReadFile works on the Draw1.txt that
 * StartToolButtonListener writes, in the same folder, so that batch has to exist first. canSolved
 * and savedSolitairesList are static and thus shared by every Tool, while saveString belongs to
 * one.
 */
#include "table/unplaced/Tool.h"

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/ui/Text.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitairePlayingSaveData.h"
#include "table/model/SolitaireRandom.h"

std::filesystem::path Tool::Folder() const {
    return outputFolder.empty() ? engine::Files::DataDir() / "Deals" : outputFolder;
}

SolitaireRandom& Tool::Random() const { return random ? *random : SolitaireRandom::Default(); }

void Tool::StartToolButtonListener() { MakeBatch(1, "Draw1.txt"); }

void Tool::StartToolDraw3ButtonListener() { MakeBatch(3, "Draw3.txt"); }

void Tool::MakeBatch(int draw, const char* fileName) {
    // Also drops entries that earlier NewRandomCardListAccurated calls added.
    saveString.clear();
    const std::filesystem::path path = Folder() / fileName;
    // The progress callback replaces saveString with the text it is given instead of appending,
    // and tests the label on each call, so a batch runs without one too.
    const deal_batch::Batch batch = deal_batch::MakeBatch(draw, Random(), maxTries,
                                                          [&](const std::string& text, const std::string& percent) {
                                                              saveString = text;
                                                              if (engine::ui::Text* label = percentFinish.Get())
                                                                  label->text = percent;
                                                          });
    // Written once, whole: a batch that misses leaves the last good file as it was.
    if (batch.missed) {
        engine::Log::Warning("deal tool: no draw-" + std::to_string(draw) + " deal " +
                             deal_batch::CategoryText(*batch.missed) + " within " + std::to_string(maxTries) +
                             " tries; " + path.string() + " not written");
        return;
    }
    if (!engine::Files::WriteAtomic(path, batch.text)) engine::Log::Error("deal tool: cannot write " + path.string());
}

// When no deal is found, canSolved and saveString keep their old values, so test the returned list
// for emptiness before reading canSolved.
std::vector<SolitaireCardInfo> Tool::NewRandomCardListAccurated(int /*playCount*/, int draw, int lower, int upper,
                                                                bool wanted) {
    const auto deal = deal_batch::FindDeal({lower, upper, wanted}, draw, Random(), maxTries);
    if (!deal) {
        engine::Log::Warning("deal tool: no draw-" + std::to_string(draw) + " deal " +
                             deal_batch::CategoryText({lower, upper, wanted}) + " within " + std::to_string(maxTries) +
                             " tries");
        return {};
    }
    canSolved = deal->solved;
    // A deal solved in 57 moves adds "yesa57a"; further calls append after it.
    saveString += (deal->solved ? "yesa" : "noa") + std::to_string(deal->moves) + "a";
    return deal->cards;
}

// The move count alone does not tell a win. Read canSolved right after the call, since the next
// play-out or found deal overwrites it.
int Tool::isSolveable(const std::vector<SolitaireCardInfo>& cards, int /*playCount*/, int draw) {
    const deal_batch::Deal deal = deal_batch::PlayOut(cards, draw);
    canSolved = deal.solved;
    return deal.moves;
}

void Tool::Test() {
    // The search leaves traces on this Tool: a deal found in 42 moves adds "noa42a" to saveString
    // and sets canSolved to false.
    const std::vector<SolitaireCardInfo> cards = NewRandomCardListAccurated(1, 1, 0, 100, false);
    if (cards.empty()) return;
    SolitairePlayingData game(cards, 1);
    [[maybe_unused]] const SolitairePlayingSaveData record = game.CloneSaveData();
}

void Tool::ReadFile() {
    const std::filesystem::path in = Folder() / "Draw1.txt";
    const std::optional<std::string> text = engine::Files::Read(in);
    if (!text) {
        engine::Log::Error("deal tool: cannot read " + in.string());
        return;
    }
    // Replaces the shared list before the sorted file is written, so the deals read stay available
    // even if that write fails.
    savedSolitairesList = deal_batch::ReadDealList(*text);
    const std::filesystem::path out = Folder() / "yourtextfile.txt";
    if (!engine::Files::WriteAtomic(out, deal_batch::SortedDealList(savedSolitairesList)))
        engine::Log::Error("deal tool: cannot write " + out.string());
}
