/*
 * Converts between a text layout and the pile and card state of a SolitairePlayingData. Arrange
 * wipes the old layout, then resolves pile names through Pile and card codes through FindCard, and
 * writes straight into the game's own objects. Describe walks the same piles to print them, and
 * Move and MoveText do the like for a single move. Pile returns pointers into the game's holders,
 * so a move built here must not outlive its game.
 */
#include "tests/table/model/TablePosition.h"

#include <sstream>
#include <stdexcept>

namespace table_test {
namespace {
// A character's position is the card's number, so "TD" parses to value 9 and suit 2. The order has
// to agree with ValueNumber() and TypeNumber(), because FindCard compares against them and
// CardCode indexes with them.
constexpr std::string_view kValues = "A23456789TJQK";
constexpr std::string_view kSuits = "HCDS";

std::pair<int, int> ParseCode(std::string_view code) {
    if (code.size() != 2) throw std::invalid_argument("bad card " + std::string(code));
    auto v = kValues.find(code[0]);
    auto s = kSuits.find(code[1]);
    if (v == std::string_view::npos || s == std::string_view::npos)
        throw std::invalid_argument("bad card " + std::string(code));
    return {static_cast<int>(v), static_cast<int>(s)};
}

std::string PileName(const SolitaireHolderInfo& pile) {
    switch (pile.type) {
    case SolitaireHolderInfo::Type::Play: return "t" + std::to_string(pile.Index);
    case SolitaireHolderInfo::Type::Result: return "f" + std::to_string(pile.Index);
    case SolitaireHolderInfo::Type::Reverse: return "s";
    }
    return "?";
}
}  // namespace

std::string CardCode(const SolitaireCardInfo& card) {
    // Braces build a string of these two characters; parentheses would pick the
    // count-and-character constructor instead.
    return {kValues[static_cast<size_t>(card.ValueNumber())], kSuits[static_cast<size_t>(card.TypeNumber())]};
}

std::unique_ptr<SolitairePlayingData> MakeGame(std::string_view text, int draw) {
    auto deck = SolitairePlayingData::NewCardList();
    auto game = std::make_unique<SolitairePlayingData>(deck, draw);
    Arrange(*game, text);
    return game;
}

SolitaireCardInfo* FindCard(SolitairePlayingData& game, std::string_view code) {
    auto [v, s] = ParseCode(code);
    for (SolitaireCardInfo* card : game.CardList) {
        if (card->ValueNumber() == v && card->TypeNumber() == s) return card;
    }
    // A well-formed code that the deck lacks ends here, while a malformed one has already thrown
    // in ParseCode.
    return nullptr;
}

SolitaireHolderInfo* Pile(SolitairePlayingData& game, std::string_view name) {
    if (name == "s") return &game.Holder.Stock();
    if (name.size() != 2) throw std::invalid_argument("bad pile " + std::string(name));
    // A character below '0' gives a negative difference, which the cast turns into a huge index,
    // so the upper bounds below reject it too.
    const size_t index = static_cast<size_t>(name[1] - '0');
    if (name[0] == 't' && index < 7) return &game.Holder.PlayHolders[index];
    if (name[0] == 'f' && index < 4) return &game.Holder.ResultHolders[index];
    throw std::invalid_argument("bad pile " + std::string(name));
}

// Input errors throw midway, after the old layout is gone, so the game is then left partly laid
// out.
void Arrange(SolitairePlayingData& game, std::string_view text) {
    for (auto& pile : game.Holder.PlayHolders) pile.Cards.clear();
    for (auto& pile : game.Holder.ResultHolders) pile.Cards.clear();
    game.Holder.Stock().Cards.clear();
    game.Holder.Stock().RHolderIndex = -1;
    for (SolitaireCardInfo* card : game.CardList) {
        card->Holder = nullptr;
        card->Holders.clear();
        card->InUse = true;
    }
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        // Strips leading blanks only, which lets layouts be indented; "t0 :" keeps its trailing
        // space and is refused by Pile.
        name.erase(0, name.find_first_not_of(" \t"));
        SolitaireHolderInfo* pile = Pile(game, name);
        std::istringstream words(line.substr(colon + 1));
        std::string word;
        int turned = -1;
        while (words >> word) {
            if (word == "|") {
                // Index of the last turned card: after "AC 2C" the count is 2, giving 1. A leading
                // bar gives -1, the same as no bar at all.
                turned = pile->Count() - 1;
                continue;
            }
            const bool faceDown = word[0] == '#';
            SolitaireCardInfo* card = FindCard(game, faceDown ? std::string_view(word).substr(1) : word);
            // Works because each card's Holder was reset above, so a set Holder means this text
            // has already placed the card.
            if (card->Holder != nullptr) throw std::invalid_argument("card twice: " + word);
            pile->Cards.push_back(card);
            card->Holder = pile;
            card->Holders.push_back(pile);
            card->InUse = !faceDown;
        }
        if (pile->type == SolitaireHolderInfo::Type::Reverse) pile->RHolderIndex = turned;
    }
}

std::string Describe(const SolitairePlayingData& game) {
    std::string out;
    auto add = [&](const SolitaireHolderInfo& pile) {
        if (pile.Cards.empty()) return;
        out += PileName(pile) + ":";
        for (int i = 0; i < pile.Count(); ++i) {
            const SolitaireCardInfo& card = *pile.Cards[static_cast<size_t>(i)];
            out += " ";
            if (pile.type != SolitaireHolderInfo::Type::Reverse && !card.InUse) out += "#";
            out += CardCode(card);
            // With nothing turned the index is -1 and no bar is printed, which Arrange reads back
            // as -1.
            if (pile.type == SolitaireHolderInfo::Type::Reverse && i == pile.RHolderIndex) out += " |";
        }
        out += "\n";
    };
    for (const auto& pile : game.Holder.PlayHolders) add(pile);
    for (const auto& pile : game.Holder.ResultHolders) add(pile);
    add(game.Holder.Stock());
    return out;
}

SolitaireMoveInfo Move(SolitairePlayingData& game, std::string_view from, int offset, std::string_view to) {
    SolitaireMoveInfo move;
    move.From = Pile(game, from);
    move.To = Pile(game, to);
    move.FromOffset = offset;
    return move;
}

std::string MoveText(const SolitaireMoveInfo& move) {
    std::string text = PileName(*move.From);
    if (move.FromOffset > 0) text += "+";
    // to_string brings its own minus sign, so only the plus has to be added by hand.
    if (move.FromOffset != 0) text += std::to_string(move.FromOffset);
    return text + ">" + PileName(*move.To);
}

}  // namespace table_test
