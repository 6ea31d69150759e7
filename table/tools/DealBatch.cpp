/*
 * Searches random deals for ones whose greedy play-out fits given move bands, and writes and reads
 * the text list that holds them. MakeBatch takes the categories in turn, has FindDeal play out
 * fresh deals until one fits, and appends each as a line. ReadDealList and SortedDealList work on
 * such lists separately, turning text into records and records into sorted text. All randomness
 * comes from the source passed in.
 */
#include "table/tools/DealBatch.h"

#include <algorithm>
#include <charconv>

#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitairePlayingSaveData.h"
#include "table/model/SolitaireRandom.h"

namespace deal_batch {

// Neighbouring bands share a bound, and since the upper one is exclusive they leave no gap or
// overlap. Any draw count other than 3 gets the first set for drawing one.
std::array<Category, 4> BatchCategories(int draw) {
    const std::array<int, 4> bounds =
        draw == 3 ? std::array<int, 4>{0, 90, 120, 160} : std::array<int, 4>{0, 100, 180, 200};
    return {{{bounds[0], bounds[1], true},
             {bounds[1], bounds[2], true},
             {bounds[2], bounds[3], true},
             {bounds[0], bounds[1], false}}};
}

// The upper bound is exclusive, hence the - 1: 100 and 180 read as "100 to 179".
std::string CategoryText(const Category& category) {
    return std::string(category.solved ? "solved" : "unsolved") + " in " + std::to_string(category.lower) + " to " +
           std::to_string(category.upper - 1) + " moves";
}

Deal PlayOut(std::vector<SolitaireCardInfo> cards, int draw) {
    const SolitairePlayingData::PlayOutResult result = SolitairePlayingData::PlayOut(cards, draw);
    return {std::move(cards), result.moves, result.solved};
}

// A maxTries of 0 or less gives none without dealing.
std::optional<Deal> FindDeal(const Category& category, int draw, SolitaireRandom& random, int maxTries) {
    for (int tries = 0; tries < maxTries; ++tries) {
        Deal deal = PlayOut(SolitairePlayingData::NewRandomCardList(1.0f, random), draw);
        if (deal.moves >= category.lower && deal.moves < category.upper && deal.solved == category.solved)
            return deal;
    }
    return std::nullopt;
}

std::string CardText(const std::vector<SolitaireCardInfo>& cards) {
    std::vector<SolitairePlayingSaveData::CardInfo> infos;
    infos.reserve(cards.size());
    for (const SolitaireCardInfo& card : cards)
        infos.push_back({static_cast<int32_t>(card.value), static_cast<int32_t>(card.type)});
    return SolitairePlayingSaveData::CardInfosToString(infos);
}

// The letter "a" can separate the fields because card values 0..12 and types 0..3 are written as
// the characters 33..45, well below "a" at 97.
std::string DealLine(const Deal& deal) {
    return (deal.solved ? "yesa" : "noa") + std::to_string(deal.moves) + "a" + CardText(deal.cards) + "\r\n";
}

Batch MakeBatch(int draw, SolitaireRandom& random, int maxTries, const Progress& progress) {
    Batch batch;
    for (const Category& category : BatchCategories(draw)) {
        constexpr int kDealsPerCategory = 1;
        for (int done = 0; done < kDealsPerCategory;) {
            std::optional<Deal> deal = FindDeal(category, draw, random, maxTries);
            // Drops the lines gathered so far, though progress may already have been given them.
            if (!deal) return {{}, category};
            batch.text += DealLine(*deal);
            ++done;
            if (progress) progress(batch.text, std::to_string(done * 100 / kDealsPerCategory) + "%");
        }
    }
    return batch;
}

namespace {
// Gives one piece more than there are separators, so a trailing one adds an empty piece. The
// pieces point into text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t end = text.find(at, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}
}  // namespace

std::vector<SavedSolitaire> ReadDealList(std::string_view text) {
    std::vector<SavedSolitaire> records;
    for (std::string_view line : Split(text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> fields = Split(line, 'a');
        // The header has a further "a" inside "CardList", so it splits into four fields and is
        // skipped here.
        if (fields.size() != 3) continue;
        SavedSolitaire record;
        const std::string_view move = fields[1];
        const auto [end, error] = std::from_chars(move.data(), move.data() + move.size(), record.move);
        // The number must fill the field: for "12x" the parse stops at the x and the line is
        // skipped.
        if (move.empty() || error != std::errc{} || end != move.data() + move.size()) continue;
        record.IsSolved = std::string(fields[0]);
        record.cards = std::string(fields[2]);
        records.push_back(std::move(record));
    }
    return records;
}

std::string SortedDealList(std::vector<SavedSolitaire> records) {
    // The stable sort keeps records with equal keys in the order they came.
    std::stable_sort(records.begin(), records.end(), [](const SavedSolitaire& a, const SavedSolitaire& b) {
        if (a.IsSolved != b.IsSolved) return a.IsSolved < b.IsSolved;
        return a.move < b.move;
    });
    std::string out = "IsSolvedaStepaCardList\r\n";
    for (const SavedSolitaire& r : records) out += r.IsSolved + "a" + std::to_string(r.move) + "a" + r.cards + "\r\n";
    return out;
}

}  // namespace deal_batch
