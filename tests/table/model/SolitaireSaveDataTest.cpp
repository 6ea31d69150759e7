// The saved-game line: writing, reading, validation and rebuilding a game from it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "table/model/SolitaireLog.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"
#include "tests/table/model/TablePosition.h"

using namespace table_test;
using Save = SolitairePlayingSaveData;

namespace {

// U+00FE becomes the bytes C3 BE: 0xFE >> 6 is 3, and the low six bits are 0x3E. Surrogates are
// not filtered out, so a test that needs bad UTF-8 adds the raw bytes itself.
std::string Utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u32string Chars(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length, and 0x3F >> (n - 1) keeps its payload bits: 0x1F, 0x0F
        // or 0x07 for 2, 3 or 4 bytes. Input has to be well-formed, since continuation bytes are
        // read without a check.
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        out += c;
        i += static_cast<size_t>(n);
    }
    return out;
}

// FE stands between the fields of a line. FF opens and closes the slot list of a reshuffle inside
// the moves field.
constexpr char32_t FE = U'\u00FE';
constexpr char32_t FF = U'\u00FF';

// The ordered deck's card field: value then suit code per card.
std::u32string OrderedCards() {
    // Codes start at 33, the character '!', so the first card is "!!". Suits change fastest: value
    // v with suit s is card 4 * v + s, and the whole field has 104 characters.
    std::u32string out;
    for (int v = 0; v < 13; ++v) {
        for (int s = 0; s < 4; ++s) {
            out += static_cast<char32_t>(33 + v);
            out += static_cast<char32_t>(33 + s);
        }
    }
    return out;
}

// A line with the given numbers text, cards and moves fields.
std::string Line(std::u32string cards, std::u32string moves, std::u32string numbers = U"12.5") {
    // The play time, 14 number fields, the cards and the moves make 17 fields with 16 separators.
    // Of the 14 numbers the fourth is 1 and the others are 0.
    std::u32string line = numbers;
    for (int i = 0; i < 14; ++i) line += FE + std::u32string(i == 3 ? U"1" : U"0");
    return Utf8(line + FE + cards + FE + moves);
}

// The 13 codes of a move with the given offset code, piles and score.
std::u32string MoveCodes(char32_t offset, int fromIndex, int fromType, int toIndex, int toType, int score = 0) {
    // The offset is passed as a ready code because it is signed and coded differently from the
    // other numbers. Kinds are 0 for tableau, 1 for foundation and 2 for stock. The score lands at
    // index 7, after five codes and two zeros, and five more zeros make 13.
    std::u32string m{offset,
                     static_cast<char32_t>(33 + fromIndex),
                     static_cast<char32_t>(33 + fromType),
                     static_cast<char32_t>(33 + toIndex),
                     static_cast<char32_t>(33 + toType)};
    m += U"!!";
    m += static_cast<char32_t>(33 + score);
    m += U"!!!!!";
    return m;
}

// Collects error lines for as long as it lives. The sink holds a pointer to this object, so it
// must not be copied or moved, and the destructor removes the sink before that pointer dangles. It
// clears the sink instead of restoring an earlier one, so captures should not overlap.
struct LogCapture {
    std::vector<std::string> errors;
    LogCapture() {
        SolitaireLog::SetSink([this](SolitaireLog::Level level, std::string_view line) {
            if (level == SolitaireLog::Level::Error) errors.emplace_back(line);
        });
    }
    ~LogCapture() { SolitaireLog::SetSink({}); }
};

// A game with a history: random legal moves, draws and a reshuffle, scored by hand.
std::unique_ptr<SolitairePlayingData> PlayedGame(uint32_t seed, int steps, int draw = 3) {
    SolitaireRandom random(seed);
    // The recorded moves point at piles inside the game, so the game is kept on the heap, where
    // its address stays the same when the function returns it.
    auto game = std::make_unique<SolitairePlayingData>(SolitairePlayingData::NewRandomCardList(0.0f, random), draw);
    for (int step = 0; step < steps; ++step) {
        auto moves = game->Holder.GetAllAvailableMove(draw);
        std::erase_if(moves, [](auto& m) { return m.From->type == SolitaireHolderInfo::Type::Reverse && m.FromOffset != 0; });
        SolitaireMoveInfo move;
        // Steps 16, 33, 50 and so on reshuffle if the stock still has cards.
        if (step % 17 == 16 && game->Holder.Stock().Count() > 0) {
            move.From = move.To = &game->Holder.Stock();
            // The waste top has to be stored before it is reset to -1 below, because rebuilding
            // refuses a reshuffle whose offset is not the waste top of that time.
            move.FromOffset = game->Holder.Stock().RHolderIndex;
            move.Shuffle = game->Holder.GetShuffleInfo(random);
            game->ApplyShuffle(*move.Shuffle);
            game->Holder.Stock().RHolderIndex = -1;
        } else {
            const int pick = random.Range(0, static_cast<int>(moves.size()) + 1);
            move = pick < static_cast<int>(moves.size()) ? moves[static_cast<size_t>(pick)] : game->Holder.GetReverseMove(draw);
            // A step without a legal draw records nothing, so the game can end up with fewer moves
            // than steps.
            if (!game->Holder.isMoveCorrect(move)) continue;
            game->Holder.MoveCard(move);
        }
        game->Score += step % 5;
        // Each move stores the running total, not its own gain. Adding step % 5 gives 10 points
        // per five steps, so 120 steps reach at most 240.
        move.score = game->Score;
        move.comboIndex = step % 7;
        move.comboValue = step % 2 + 1;
        move.combo_C = step / 10, move.combo_O1 = step / 20, move.combo_M = step / 30, move.combo_B = step / 40;
        move.combo_O2 = step / 50;
        game->Moves.push_back(move);
    }
    game->Time = 321.75f;
    game->Combo_Icon_M = 3;
    return game;
}

TEST(SaveLine, NewGameWritesSixteenSeparatorsAndAnEmptyMovesField) {
    SolitairePlayingData game(SolitairePlayingData::NewCardList(), 1);
    const std::string line = Save::ToString(game.CloneSaveData());
    const std::u32string chars = Chars(line);
    EXPECT_EQ(std::count(chars.begin(), chars.end(), FE), 16);
    EXPECT_EQ(chars.back(), FE);
    // The search starts one before the final separator, so it finds the one in front of the cards.
    // The length leaves that final separator out.
    const size_t cardsStart = chars.rfind(FE, chars.size() - 2) + 1;
    EXPECT_EQ(chars.substr(cardsStart, chars.size() - 1 - cardsStart), OrderedCards());
    EXPECT_EQ(line.substr(0, line.find("\xC3\xBE")), "0");
    auto back = Save::FromString(line);
    ASSERT_TRUE(back.has_value());
    // An empty field reads as a list with no moves, which differs from no list at all; the latter
    // is what a damaged moves field gives.
    ASSERT_TRUE(back->Moves.has_value());
    EXPECT_TRUE(back->Moves->empty());
}

// A missing list and an empty one are written alike, so the difference between them does not
// survive a save.
TEST(SaveLine, NoMoveListWritesAnEmptyMovesField) {
    Save record = SolitairePlayingData(SolitairePlayingData::NewCardList(), 1).CloneSaveData();
    record.Moves.reset();
    const std::u32string chars = Chars(Save::ToString(record));
    EXPECT_EQ(chars.back(), FE);
    EXPECT_EQ(std::count(chars.begin(), chars.end(), FE), 16);
}

TEST(SaveLine, DrawOfThreeIsThirteenCodes) {
    // Offset 3 is 0x21 + 3 = 0x24, the stock kind 2 is 0x23 on both sides, and score 5 is 0x26 at
    // index 7. The fields left at zero are 0x21.
    Save::MoveInfo draw;
    draw.FromOffset = 3;
    draw.FromHolderType = draw.ToHolderType = 2;
    draw.score = 5;
    EXPECT_EQ(Chars(Save::MoveInfosToString({draw})),
              (std::u32string{0x24, 0x21, 0x23, 0x21, 0x23, 0x21, 0x21, 0x26, 0x21, 0x21, 0x21, 0x21, 0x21}));
}

struct CodeCase {
    int32_t value;
    char32_t code;
};

// Values from 0 up are 0x21 + value and negative ones 0xFA + value, so -1 is 0xF9 and -108 is
// 0x8E. The two ranges meet there: 109 would also be 0x8E, so it moves to 0x10000 + 109. The
// highest negative code stays below both separators.
TEST(SaveLine, SignedOffsetCodes) {
    for (auto [value, code] : {CodeCase{-3, 0xF7}, {108, 0x8D}, {0, 0x21}, {-108, 0x8E}, {-1, 0xF9}, {109, 0x1006D}}) {
        EXPECT_EQ(Save::IntToChar128(value), code) << value;
        EXPECT_EQ(Save::CharToInt128(code), value) << value;
    }
}

// The usual code is value + 33. Values 55263 to 57310 would fall on the surrogates U+D800 to
// U+DFFF, which UTF-8 can't carry, so they become 0x10000 + value, as 221 and 222 do. From 65503
// on, value + 33 would run into that upper range, so these shift too.
TEST(SaveLine, NumbersThatWouldCollideWithSeparatorsAreShifted) {
    // Plain codes stay as they were; 221 and 222 would be U+00FE and U+00FF.
    for (auto [value, code] : {CodeCase{0, 0x21}, {220, 0xFD}, {221, 0x100DD}, {222, 0x100DE}, {223, 0x100},
                               {55262, 0xD7FF}, {55263, 0x1D7DF}, {57311, 0xE000}, {65502, 0xFFFF}, {65503, 0x1FFDF}}) {
        EXPECT_EQ(Save::IntToChar(value), code) << value;
        EXPECT_EQ(Save::CharToInt(code), value) << value;
    }
    EXPECT_EQ(Save::CharToInt(0xFF), 222) << "an old line's U+00FF at a fixed place still reads";
}

TEST(SaveLine, HighScoresSurviveTheRoundTrip) {
    // A score of 221 used to be written as the field separator and cut the moves off.
    auto game = PlayedGame(1, 30);
    Save record = game->CloneSaveData();
    const int32_t scores[] = {221, 222, 254, Save::kMaxScore};
    // The first two values are the ones whose plain codes equal the separators, so the separator
    // count below would rise if either were written unshifted.
    for (size_t i = 0; i < std::size(scores); ++i) (*record.Moves)[i].score = scores[i];
    (*record.Moves)[10].combo_O2 = Save::kMaxStreak;
    record.Score = Save::kMaxScore;
    const std::string line = Save::ToString(record);
    const std::u32string chars = Chars(line);
    EXPECT_EQ(std::count(chars.begin(), chars.end(), FE), 16);
    auto back = Save::FromString(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);
    auto replayed = SolitairePlayingData::FromSaveData(*back);
    ASSERT_NE(replayed, nullptr);
    EXPECT_EQ(replayed->Moves.size(), 30u);

    // The moves' codes carry numbers past any game's as well; the line's reader bounds those.
    std::vector<Save::MoveInfo> moves = *record.Moves;
    // These go through the move functions alone, without the bounds of a whole line. The largest
    // becomes 65536 + 1000000 = 1065536, still under the last code point, 1114111.
    const int32_t past[] = {55263, 70000, 1000000};
    for (size_t i = 0; i < std::size(past); ++i) moves[i].score = past[i];
    EXPECT_EQ(Save::MoveInfosFromString(Save::MoveInfosToString(moves)), moves);
}

TEST(SaveLine, OldLineWithFFInsideAMoveStillReads) {
    std::u32string move = MoveCodes(0x22, 0, 2, 0, 2);
    // Reading works by position: a move takes 13 codes whatever they are, and FF opens a reshuffle
    // only after the thirteenth. Index 7 is inside the move, so it reads as 255 - 33 = 222.
    move[7] = FF; // score 222 as the old writer wrote it
    auto back = Save::FromString(Line(OrderedCards(), move));
    ASSERT_TRUE(back.has_value());
    ASSERT_TRUE(back->Moves.has_value());
    ASSERT_EQ(back->Moves->size(), 1u);
    EXPECT_EQ((*back->Moves)[0].score, 222);
}

TEST(SaveLine, ReshuffleIsFramedByFF) {
    Save::MoveInfo m;
    m.FromHolderType = m.ToHolderType = 2;
    // The list is flat, a source slot followed by its target. 26 pairs give 52 codes, and with the
    // 13 of the move and two FF marks the text has 67.
    for (int i = 0; i < 26; ++i) m.Shuffle.insert(m.Shuffle.end(), {i, 25 - i});
    const std::u32string chars = Chars(Save::MoveInfosToString({m}));
    ASSERT_EQ(chars.size(), 13u + 1 + 52 + 1);
    EXPECT_EQ(chars[13], FF);
    EXPECT_EQ(chars.back(), FF);
    auto back = Save::MoveInfosFromString(Utf8(chars));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->at(0), m);
}

TEST(SaveLine, PlayTimeIsLocaleFreeShortestText) {
    Save record = SolitairePlayingData(SolitairePlayingData::NewCardList(), 1).CloneSaveData();
    // The comparison is exact, so the text must have enough digits to bring back the same float.
    // The last value is the smallest normal float, the one before it a large whole number.
    for (float t : {0.1f, 12.5f, 3600.25f, 1.6e7f, 1.17549435e-38f}) {
        record.Time = t;
        auto back = Save::FromString(Save::ToString(record));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Time, t);
    }
    record.Time = 0.1f;
    EXPECT_EQ(Save::ToString(record).substr(0, 3), "0.1");
}

TEST(SaveLine, BadPlayTimesReadAsZero) {
    for (const char32_t* text : {U"nan", U"NaN", U"inf", U"-Infinity", U"-3", U"1e999", U"12,5x", U""}) {
        auto back = Save::FromString(Line(OrderedCards(), U"", text));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Time, 0.0f) << Utf8(text);
    }
    Save record = SolitairePlayingData(SolitairePlayingData::NewCardList(), 1).CloneSaveData();
    // NaN is unequal even to itself, so one that got through would make a record differ from its
    // own copy.
    record.Time = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Save::FromString(Save::ToString(record))->Time, 0.0f);
}

// A damaged or edited line resumes with numbers a game can have: each is brought to the nearest
// such value, with a log line, and the deal and the moves are kept.
TEST(SaveLine, NumbersPastWhatAGameReachesAreBounded) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // damage changes one copy of a good record, and read tells whether the value came back as its
    // nearest allowed one.
    struct Case {
        const char* name;
        std::function<void(Save&)> damage;
        std::function<bool(const Save&)> read;
    };
    auto move = [](const Save& r) -> const Save::MoveInfo& { return r.Moves->front(); };
    const Case cases[] = {
        {"score at the end of the range", [](Save& r) { r.Score = kMax; },
         [](const Save& r) { return r.Score == Save::kMaxScore; }},
        {"negative score", [](Save& r) { r.Score = -5; }, [](const Save& r) { return r.Score == 0; }},
        {"streak at the end of the range", [](Save& r) { r.ComboIndex = kMax; },
         [](const Save& r) { return r.ComboIndex == Save::kMaxStreak; }},
        {"streak credit of 7", [](Save& r) { r.ComboValue = 7; },
         [](const Save& r) { return r.ComboValue == 2; }},
        {"letter C at the end of the range", [](Save& r) { r.Combo_C = kMax; },
         [](const Save& r) { return r.Combo_C == Save::kMaxStreak; }},
        {"letter O2 below 0", [](Save& r) { r.Combo_O2 = kMin; },
         [](const Save& r) { return r.Combo_O2 == 0; }},
        {"icon 9", [](Save& r) { r.Combo_Icon_M = 9; },
         [](const Save& r) { return r.Combo_Icon_M == Save::kMaxIcon; }},
        {"draw count 7", [](Save& r) { r.Difficulity = 7; },
         [](const Save& r) { return r.Difficulity == 1; }},
        {"play time of 68 years", [](Save& r) { r.Time = static_cast<float>(kMax); },
         [](const Save& r) { return r.Time == Save::kMaxTime; }},
        {"play time past any whole number", [](Save& r) { r.Time = std::numeric_limits<float>::max(); },
         [](const Save& r) { return r.Time == Save::kMaxTime; }},
        {"a move's score past the end", [](Save& r) { r.Moves->front().score = 1000000; },
         [move](const Save& r) { return move(r).score == Save::kMaxScore; }},
        {"a move's streak and letters past the end",
         [](Save& r) { r.Moves->front().comboIndex = r.Moves->front().combo_M = 70000; },
         [move](const Save& r) {
             return move(r).comboIndex == Save::kMaxStreak && move(r).combo_M == Save::kMaxStreak;
         }},
        {"a move's streak credit of 3", [](Save& r) { r.Moves->front().comboValue = 3; },
         [move](const Save& r) { return move(r).comboValue == 2; }},
    };
    const Save played = PlayedGame(5, 40)->CloneSaveData();
    for (const Case& c : cases) {
        Save damaged = played;
        c.damage(damaged);
        // Created anew for each case, so the count of log lines starts at zero.
        LogCapture log;
        auto back = Save::FromString(Save::ToString(damaged));
        ASSERT_TRUE(back.has_value()) << c.name;
        EXPECT_TRUE(c.read(*back)) << c.name;
        // One line is expected even where two numbers of the same move are out of range, as with
        // the streak and the letter above.
        EXPECT_EQ(log.errors.size(), 1u) << c.name;
        EXPECT_EQ(back->CardList, played.CardList) << c.name;
        ASSERT_EQ(back->Moves->size(), played.Moves->size()) << c.name;
        EXPECT_NE(SolitairePlayingData::FromSaveData(*back), nullptr) << c.name;
    }
    // Every number at the most a game reaches reads back as written.
    Save most = played;
    // The limits themselves are allowed values: they have to come back unchanged and without a log
    // line.
    most.Score = Save::kMaxScore, most.ComboIndex = Save::kMaxStreak, most.ComboValue = 2,
    most.Combo_B = Save::kMaxStreak;
    most.Combo_Icon_C = Save::kMaxIcon, most.Time = Save::kMaxTime;
    most.Moves->back().score = Save::kMaxScore;
    LogCapture log;
    EXPECT_EQ(Save::FromString(Save::ToString(most)), most);
    EXPECT_TRUE(log.errors.empty());
}

struct BadLine {
    const char* name;
    std::string line;
};

TEST(SaveLine, UnreadableLinesReadAsNone) {
    const std::u32string cards = OrderedCards();
    std::u32string duplicate = cards;
    // Copies the first card over the second, which leaves 52 valid codes but only 51 different
    // cards.
    duplicate[2] = duplicate[0], duplicate[3] = duplicate[1];
    std::u32string lowCode = cards;
    lowCode[0] = U' ';
    std::u32string sixteen = Chars(Line(cards, U""));
    // The line ends with the separator of an empty moves field. Cutting from there leaves 16
    // fields.
    sixteen.erase(sixteen.rfind(FE));
    const BadLine cases[] = {
        {"empty", ""},
        {"sixteen fields", Utf8(sixteen)},
        {"103 card characters", Line(cards.substr(0, 103), U"")},
        {"51 cards", Line(cards.substr(0, 102), U"")},
        {"value code U+002F", Line(U"/!" + cards.substr(2), U"")},
        {"card code below U+0021", Line(lowCode, U"")},
        {"a card twice", Line(duplicate, U"")},
        {"tableau pile 7", Line(cards, MoveCodes(0x21, 7, 0, 0, 1))},
        {"foundation 4", Line(cards, MoveCodes(0x21, 0, 0, 4, 1))},
        {"pile kind 3", Line(cards, MoveCodes(0x21, 0, 3, 0, 1))},
        {"stock index 1", Line(cards, MoveCodes(0x22, 1, 2, 0, 2))},
        {"negative pile index", Line(cards, MoveCodes(0x21, -1, 0, 0, 1))},
        {"invalid UTF-8", Line(cards, U"") + "\xC3"},
        {"overlong UTF-8", "\xC0\xBE" + Line(cards, U"")},
        {"surrogate in UTF-8", "\xED\xA0\x80" + Line(cards, U"")},
    };
    // Besides the card faults, a pile index or kind out of range inside a move refuses the whole
    // line. A moves field with broken framing costs only the moves, as a later test shows.
    for (const BadLine& c : cases) EXPECT_FALSE(Save::FromString(c.line).has_value()) << c.name;
}

TEST(SaveLine, BadCardFieldLogsWhatWasWrong) {
    LogCapture log;
    EXPECT_FALSE(Save::FromString(Line(U"/!" + OrderedCards().substr(2), U"")).has_value());
    // A refused card field logs two flags. A value code of 47, which is value 14, sets the first
    // one, and an odd length of 103 sets the second.
    EXPECT_EQ(log.errors, (std::vector<std::string>{"True", "False"}));
    log.errors.clear();
    EXPECT_FALSE(Save::FromString(Line(OrderedCards().substr(0, 103), U"")).has_value());
    EXPECT_EQ(log.errors, (std::vector<std::string>{"False", "True"}));
}

TEST(SaveLine, DamagedMovesFieldKeepsTheRecordWithoutMoves) {
    const std::u32string cards = OrderedCards();
    const std::u32string draw = MoveCodes(0x22, 0, 2, 0, 2);
    // In each case a good draw comes first, yet the list is dropped as a whole: moves read before
    // the damage are not kept.
    const std::pair<const char*, std::u32string> cases[] = {
        {"unclosed reshuffle", draw + FF + U"!\"#$"},
        {"last move of 12 characters", draw + draw.substr(0, 12)},
        {"odd reshuffle", draw + FF + U"!\"#" + FF},
    };
    for (const auto& [name, moves] : cases) {
        auto back = Save::FromString(Line(cards, moves));
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_FALSE(back->Moves.has_value()) << name;
        EXPECT_EQ(back->Difficulity, 1) << name;
        EXPECT_EQ(back->Time, 12.5f) << name;
    }
}

TEST(SaveLine, TextAfterASeventeenthSeparatorIsIgnored) {
    // The line already has its 16 separators, so the added one closes the moves field, which stays
    // empty.
    auto back = Save::FromString(Line(OrderedCards(), U"") + Utf8(std::u32string{FE}) + "whatever");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->Moves->empty());
}

TEST(SaveGame, PlayedGameComesBackWholeWithItsNumbers) {
    auto game = PlayedGame(9, 120);
    const Save record = game->CloneSaveData();
    const std::string line = Save::ToString(record);
    auto back = Save::FromString(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, record);
    auto rebuilt = SolitairePlayingData::FromSaveData(*back);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(Describe(*rebuilt), Describe(*game));
    // The waste top is compared on its own, next to the board text, since it decides which stock
    // card can be played next.
    EXPECT_EQ(rebuilt->Holder.Stock().RHolderIndex, game->Holder.Stock().RHolderIndex);
    // Saving the rebuilt game must give the same record again, so repeated saving and loading does
    // not drift.
    EXPECT_EQ(rebuilt->CloneSaveData(), record);
    EXPECT_EQ(rebuilt->Time, 321.75f);
    EXPECT_EQ(rebuilt->Combo_Icon_M, 3);
    for (size_t i = 0; i < game->Moves.size(); ++i) EXPECT_EQ(rebuilt->Moves[i].combo_C, game->Moves[i].combo_C);
}

TEST(SaveGame, MovesTheBoardCouldNotHaveMadeAreRefused) {
    // Ordered deck: the stock is A..6 in order; pile 6's top is 7H, pile 5's 7D.
    const std::u32string cards = OrderedCards();
    const std::u32string draw = MoveCodes(0x22, 0, 2, 0, 2);
    // These lines are well formed, so FromString accepts them and only the replay can refuse them.
    // Offset 25 asks for more than the 24 stock cards. In the last case two hearts reach
    // foundation 0, and 0xF9, offset -1, then asks for the Ace under the 2.
    const std::pair<const char*, std::u32string> cases[] = {
        {"illegal first move", MoveCodes(0x21, 0, 0, 1, 0)},
        {"face-down stock card moved directly", MoveCodes(0x22, 0, 2, 0, 1)},
        {"draw of nothing", MoveCodes(0x21, 0, 2, 0, 2)},
        {"draw past the stock", MoveCodes(0x21 + 25, 0, 2, 0, 2)},
        {"under a foundation top", draw + MoveCodes(0x21, 0, 2, 0, 1) + draw + draw + draw + draw +
                                       MoveCodes(0x21, 0, 2, 0, 1) + MoveCodes(0xF9, 0, 1, 6, 0)},
    };
    for (const auto& [name, moves] : cases) {
        auto record = Save::FromString(Line(cards, moves));
        ASSERT_TRUE(record.has_value()) << name;
        ASSERT_TRUE(record->Moves.has_value()) << name;
        EXPECT_EQ(SolitairePlayingData::FromSaveData(*record), nullptr) << name;
    }
    // The counterpart to the refused direct move: the same Ace may go to the foundation once a
    // draw has made it the waste top at offset 0.
    auto fine = Save::FromString(Line(cards, draw + MoveCodes(0x21, 0, 2, 0, 1)));
    ASSERT_NE(SolitairePlayingData::FromSaveData(*fine), nullptr);
}

TEST(SaveGame, ReshufflesAreCheckedBeforeTheyApply) {
    SolitairePlayingData game(SolitairePlayingData::NewCardList(), 1);
    // Stock slots 0..23, face-down tableau slots 25..50 except the tops 33, 38, 44 and 51.
    auto reshuffle = [](std::vector<int32_t> slots, int32_t fromOffset = -1) {
        Save::MoveInfo m;
        m.FromOffset = fromOffset;
        m.FromHolderType = m.ToHolderType = 2;
        m.Shuffle = std::move(slots);
        return m;
    };
    // The slots are pairs of source and target. Sources must be distinct, and the targets must be
    // the same set, or a card would be lost or doubled: 0 to 1 with 1 to 2 leaves slot 0 empty.
    const std::pair<const char*, Save::MoveInfo> bad[] = {
        {"slot 52", reshuffle({0, 52, 52, 0})},
        {"negative slot", reshuffle({0, -1, -1, 0})},
        {"targets not the sources", reshuffle({0, 1, 1, 2})},
        {"repeated source", reshuffle({0, 1, 0, 0})},
        {"face-up tableau slot", reshuffle({0, 51, 51, 0})},
        {"waste top past the stock", reshuffle({0, 1, 1, 0}, 24)},
        {"waste top below nothing turned", reshuffle({0, 1, 1, 0}, -2)},
        {"not the waste top of the time", reshuffle({0, 1, 1, 0}, 5)},
    };
    for (const auto& [name, move] : bad) {
        Save record = game.CloneSaveData();
        record.Moves->push_back(move);
        EXPECT_EQ(SolitairePlayingData::FromSaveData(record), nullptr) << name;
        // Dereferencing relies on FromString accepting these records. Slot numbers are judged when
        // the game is rebuilt, so the text route has to end in the same refusal.
        EXPECT_EQ(SolitairePlayingData::FromSaveData(*Save::FromString(Save::ToString(record))), nullptr) << name;
    }
    Save record = game.CloneSaveData();
    // A cycle of three: slot 0 goes to 25, 25 to 23 and 23 back to 0.
    record.Moves->push_back(reshuffle({0, 25, 25, 23, 23, 0}, -1));
    auto rebuilt = SolitairePlayingData::FromSaveData(record);
    ASSERT_NE(rebuilt, nullptr);
    // The first stock card took slot 25's face-down place; slot 25's card went to the stock.
    EXPECT_EQ(CardCode(*rebuilt->CardList[25]), "AH");
    EXPECT_EQ(rebuilt->CardList[25]->Holder->type, SolitaireHolderInfo::Type::Play);
    // InUse belongs to the place and not to the card: the Ace is face down in the tableau, while
    // the card that left slot 25 is usable in the stock.
    EXPECT_FALSE(rebuilt->CardList[25]->InUse);
    EXPECT_EQ(rebuilt->CardList[23]->Holder, &rebuilt->Holder.Stock());
    EXPECT_TRUE(rebuilt->CardList[23]->InUse);
    EXPECT_EQ(rebuilt->Holder.Stock().RHolderIndex, -1);
}

TEST(SaveGame, SetupForGameReadsABareDeal) {
    // A bare deal has no separators. The first 104 characters are the cards, the rest is ignored,
    // and the draw count becomes 1.
    auto record = Save::SetupForGame(Utf8(OrderedCards() + U"ignored"));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Difficulity, 1);
    EXPECT_FALSE(record->Moves.has_value());
    EXPECT_EQ(record->CardList.size(), 52u);
    LogCapture log;
    EXPECT_FALSE(Save::SetupForGame(Utf8(OrderedCards().substr(0, 100))).has_value());
    // 100 characters are 50 cards, and that count is the last error logged.
    EXPECT_EQ(log.errors.back(), "50");
}

}  // namespace
