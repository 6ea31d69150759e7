#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "toolkit/unplaced/CurrencyHelper.h"
#include "toolkit/unplaced/Parse.h"
#include "toolkit/unplaced/Utils.h"

TEST(MoneyText, ShortensByDigitCount) {
    struct Case {
        long long value;
        bool force4;
        const char* text;
    };
    const Case cases[] = {
        {0, false, "0"},
        {999, false, "999"},
        {1000, false, "1000"},        // up to 1000 stays plain
        {1001, false, "1,001"},       // n = 4 without the flag: grouped
        {1999, true, "1K"},           // n = 4 with the flag: cut, not rounded
        {999, true, "999"},
        {12345, false, "12K"},
        {999999, false, "999K"},
        {1000000, false, "1.0M"},
        {1250000, false, "1.2M"},
        {12345678, false, "12.3M"},
        {123456789, false, "123M"},
        {1234567890, false, "1B"},
        {1234567890123, false, "1,234B"},  // the leading part is grouped
        {-5, false, "-5"},
        {-123456789, false, "-B"},    // a lone sign has no number to group
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrencyHelper::ShortenGoldText(c.value, c.force4), c.text) << c.value << " force4=" << c.force4;
    EXPECT_EQ(CurrencyHelper::GoldToString(1234567), "1,234,567");
    EXPECT_EQ(CurrencyHelper::GoldToString(100000), "100,000");
}

TEST(ParseHelpers, NumbersFallBackToZeroAndColoursRoundTrip) {
    EXPECT_EQ(Parse::parseInt(" -42 "), -42);
    EXPECT_EQ(Parse::parseInt("4x"), 0);
    EXPECT_EQ(Parse::parseLong("9000000000"), 9000000000LL);
    EXPECT_FLOAT_EQ(Parse::parseFloat("1,234.5"), 1234.5f);
    EXPECT_DOUBLE_EQ(Parse::parseDouble("0.1"), 0.1);  // parsed as a double, not widened from a float
    EXPECT_DOUBLE_EQ(Parse::parseDouble("1e400"), 0.0);
    EXPECT_DOUBLE_EQ(Parse::parseDouble("abc"), 0.0);

    EXPECT_EQ(Parse::ColorToString({1, 235.0f / 255, 4.0f / 255, 1}), "FFEB04");
    EXPECT_EQ(Parse::ColorToString({0, 0.5f, 2.0f, 0.5f}), "0080FF80");  // clamped, alpha below 1 kept
    const engine::Color back = Parse::parseColor("#" + Parse::ColorToString({0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_NEAR(back.g, 0.4f, 1.0f / 255);
    EXPECT_NEAR(back.a, 0.8f, 1.0f / 255);
}

TEST(WeightedPick, BoundariesGoToTheEarlierElementAndEmptyGivesNone) {
    const std::vector<std::pair<char, float>> items = {{'a', 1}, {'b', 0}, {'c', 2}};
    const auto weight = [](const std::pair<char, float>& p) { return p.second; };
    float r = 0;
    const auto fixed = [&r](float, float) { return r; };
    const std::map<float, char> expected = {{0.0f, 'a'}, {1.0f, 'a'}, {1.5f, 'c'}, {3.0f, 'c'}};
    for (const auto& [draw, element] : expected) {
        r = draw;
        EXPECT_EQ(Utils::RandomElementByWeight(items, weight, fixed)->first, element) << draw;
    }
    float seenMax = -1;
    const auto spy = [&seenMax](float, float max) { seenMax = max; return max; };
    Utils::RandomElementByWeight(items, weight, spy);
    EXPECT_FLOAT_EQ(seenMax, 3.0f);  // draws over the whole sum

    const std::vector<int> none;
    EXPECT_FALSE(Utils::RandomElementByWeight(none, [](int) { return 1.0f; }, fixed).has_value());
}

TEST(WeightedPick, DistributionFollowsTheWeights) {
    std::mt19937 rng(12345);
    const auto draw = [&rng](float min, float max) { return std::uniform_real_distribution<float>(min, max)(rng); };
    const std::vector<int> values = {0, 1, 2, 3};
    const float weights[] = {1, 2, 3, 4};
    int counts[4] = {};
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[*Utils::RandomElementByWeight(values, [&](int v) { return weights[v]; }, draw)];
    for (int v = 0; v < 4; ++v) EXPECT_NEAR(counts[v] / double(kDraws), weights[v] / 10.0, 0.01) << v;
}
