// The gameplay screen driver, deals: the saved game read back and checked, the deck of a new
// deal by mode and stage progress, and the stored deals the deal tool writes.
#include "screens/gameplay/GameplaySceneController.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "screens/levels/LevelStageManager.h"
#include "table/SolitairePref.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"

// Turns the stored line back into a game and picks the deck for a new one. A saved game passes
// parsing, rebuilding and a completion test, and failing any of them gives null, which callers
// treat as having no saved game. NewDeck chooses a shuffle and returns plain number pairs, which
// go into a record that FromSaveData rebuilds. The stored deals stand apart from both:
// ReadFileStage must fill the four lists before GetStage can draw from them.
std::unique_ptr<SolitairePlayingData> GameplaySceneController::ReadSavedGame() {
    std::optional<std::string> line = SolitairePref::Data.value();
    // An empty slot is an ordinary state and passes without a warning, unlike a line that is there
    // but cannot be used.
    if (!line || line->empty()) return nullptr;
    std::optional<SolitairePlayingSaveData> record = SolitairePlayingSaveData::FromString(*line);
    if (!record) {
        engine::Log::Warning("saved game unreadable, not resumed");
        return nullptr;
    }
    // The one place a saved game is rebuilt and checked; the board takes this game as it is.
    std::unique_ptr<SolitairePlayingData> game = SolitairePlayingData::FromSaveData(*record);
    if (!game) {
        engine::Log::Warning("saved game is not a playable game, not resumed");
        return nullptr;
    }
    // A won game is valid but has nothing left to resume. Its line stays in the slot until the
    // next save replaces it.
    if (game->isCompleted()) return nullptr;
    return game;
}

std::vector<SolitairePlayingSaveData::CardInfo> GameplaySceneController::NewDeck(int level, int draw) {
    std::vector<SolitaireCardInfo> deck;
    // The level matters only as -1 or not, and the mini-game flag overrides it: StartMiniGameplay
    // passes level 1 and still gets the plain shuffle.
    if (level == -1 || isMiniGame()) {
        deck = SolitairePlayingData::NewCardListRandomShuffle();
    } else {
        // The stage progress decides, not the level picked.
        int n = LevelStageManager::StageProgress() + 1;
        // Progress 19 gives 20 and the first kind of deck, 20 to 149 give the plain shuffle, and
        // 150 gives 151 and the keyed sort below. Only the first kind uses the draw count.
        if (n <= 20) {
            deck = SolitairePlayingData::NewRandomCardListAccurated(draw, 0.5f);
        } else if (n <= 150) {
            deck = SolitairePlayingData::NewCardListRandomShuffle();
        } else {
            deck = SolitairePlayingData::NewCardList();
            std::vector<std::pair<float, size_t>> keys;
            SolitaireRandom& random = SolitaireRandom::Default();
            for (size_t i = 0; i < deck.size(); ++i) keys.emplace_back(random.Value01(), i);
            // Shuffles by sorting positions on random keys, so each card appears exactly once.
            // Keys 0.7, 0.2, 0.5 give positions 1, 2, 0; equal keys keep the deck's order.
            std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
            std::vector<SolitaireCardInfo> sorted;
            for (auto& [key, index] : keys) sorted.push_back(deck[index]);
            deck = std::move(sorted);
        }
    }
    std::vector<SolitairePlayingSaveData::CardInfo> cards;
    for (const SolitaireCardInfo& card : deck) cards.push_back({card.ValueNumber(), card.TypeNumber()});
    return cards;
}

void GameplaySceneController::ReadFileStage() {
    // Cleared before loading, so a second call does not double the lists and a missing resource
    // leaves them empty.
    easyStages.clear();
    normalStages.clear();
    hardStages.clear();
    unsolvedStages.clear();
    std::vector<std::string_view> lines;
    const std::shared_ptr<const std::string> stored = engine::Resources<std::string>::Load(kStoredDeals);
    if (!stored) {
        engine::Log::Warning(std::string("no stored deals: ") + kStoredDeals);
        return;
    }
    // The views below point into this text, which stored keeps alive to the end of the method.
    std::string_view text = *stored;
    for (size_t at = 0;;) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    // "x\ny\n" splits into "x", "y" and an empty piece. Even an empty text gives one piece, so
    // there is one to remove.
    lines.pop_back(); // the list ends with a newline: its last piece is no deal
    for (std::string_view line : lines) {
        // With Windows line ends the '\r' would otherwise stay at the end of the card text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> fields;
        // "yesa87aXYZ" gives "yes", "87" and "XYZ". Fields after the third are ignored.
        for (size_t at = 0;;) {
            const size_t end = line.find('a', at);
            fields.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
            if (end == std::string_view::npos) break;
            at = end + 1;
        }
        StageFile deal;
        const auto [ptr, ec] =
            fields.size() >= 3 ? std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), deal.move)
                               : std::from_chars_result{nullptr, std::errc::invalid_argument};
        // The whole field must be a number, so "87x" is skipped. With fewer than three fields the
        // error is already set, and fields[1] is not touched.
        if (ec != std::errc{} || ptr != fields[1].data() + fields[1].size()) {
            engine::Log::Warning("stored deal skipped: " + std::string(line));
            continue;
        }
        deal.IsSolved = fields[0] == "yes";
        deal.cards = std::string(fields[2]);
        // An unsolved deal goes by its flag whatever its move count. Solved ones split at 100 and
        // 180: 99 is easy, 100 normal, 180 hard; from 200 on they enter no list.
        if (!deal.IsSolved) unsolvedStages.push_back(std::move(deal));
        else if (deal.move < 100) easyStages.push_back(std::move(deal));
        else if (deal.move < 180) normalStages.push_back(std::move(deal));
        else if (deal.move < 200) hardStages.push_back(std::move(deal));
    }
}

// The bands here are stage numbers, not the move counts that sorted the lists: stage 150 draws
// from normalStages, whose deals take 100 to 179 moves.
std::string GameplaySceneController::GetStage(int stage) {
    // Bands of stage numbers: below 100 easy, below 200 normal, below 400 hard, then unsolved.
    const std::vector<StageFile>& list = stage < 100   ? easyStages
                                         : stage < 200 ? normalStages
                                         : stage < 400 ? hardStages
                                                       : unsolvedStages;
    if (list.empty()) return {};
    // The bound passed is the list's size, one past the last index, so this relies on Range
    // leaving its upper bound out.
    return list[static_cast<size_t>(SolitaireRandom::Default().Range(0, static_cast<int>(list.size())))].cards;
}
