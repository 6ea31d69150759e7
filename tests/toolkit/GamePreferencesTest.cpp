/*
 * Checks the typed preference wrappers, which tie a key and a default to an entry in the current
 * store. Calling value or getValue without an argument reads; passing one to value or setValue
 * writes. Several tests also touch the raw entry through prefs, which fixes the stored form as
 * well as the round trip.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/StoreFixture.h"
#include "toolkit/EncryptString.h"
#include "toolkit/GamePreferences.h"

namespace {

using GamePreferences = StoreFixture;

TEST_F(GamePreferences, BooleanIsTrueOnlyForOne) {
    EXPECT_TRUE(GameBooleanPreference("b", true).value());
    EXPECT_FALSE(GameBooleanPreference("b", false).value());
    for (int stored : {2, -1, 0}) {
        // The key now exists, so the default of true no longer applies and the stored number
        // decides.
        prefs.SetInt("b", stored);
        EXPECT_FALSE(GameBooleanPreference("b", true).value()) << stored;
    }
    GameBooleanPreference("b", false).setValue(true);
    EXPECT_EQ(prefs.GetInt("b"), 1);
    EXPECT_TRUE(GameBooleanPreference("b", false).getValue());
}

TEST_F(GamePreferences, LongIsDecimalTextAndJunkReadsZero) {
    GameLongPreference pref("l", 1234567890123LL);
    EXPECT_EQ(pref.value(), 1234567890123LL);
    pref.value(-9000000000LL);
    EXPECT_EQ(prefs.GetString("l"), "-9000000000");
    EXPECT_EQ(pref.getValue(), -9000000000LL);
    prefs.SetString("l", "lots");
    // Unreadable text gives 0, not the default passed to the constructor.
    EXPECT_EQ(pref.value(), 0);
}

TEST_F(GamePreferences, StringWithoutDefaultReadsNone) {
    GameStringPreference sgp("SGP");
    EXPECT_EQ(sgp.value(), std::nullopt);
    // A second wrapper on the same key brings its own default, and the earlier read left nothing
    // stored.
    EXPECT_EQ(GameStringPreference("SGP", "d").value(), "d");
    sgp.value("");
    EXPECT_EQ(sgp.value(), "");  // an empty game is not a missing one
    sgp.setValue("game");
    EXPECT_EQ(sgp.getValue(), "game");
}

TEST_F(GamePreferences, NumbersReadTheirDefaultsUntilWritten) {
    GameIntegerPreference i("i", 42);
    GameFloatPreference f("f", 0.5f);
    EXPECT_EQ(i.value(), 42);
    EXPECT_EQ(f.value(), 0.5f);
    i.value(-1);
    f.value(2.5f);
    EXPECT_EQ(i.getValue(), -1);
    EXPECT_EQ(f.getValue(), 2.5f);
}

TEST_F(GamePreferences, EncryptedLongIsNotStoredInTheClear) {
    GameLongPreferenceEncrypt coins("coins", 77);
    EXPECT_EQ(coins.value(), 77);
    coins.value(123);
    const std::string stored = prefs.GetString("coins");
    // This comparison works because equal text encrypts to equal output under the same key.
    EXPECT_EQ(stored, EncryptString::Encrypt("123"));
    EXPECT_NE(stored, "123");
    EXPECT_EQ(coins.value(), 123);
    prefs.SetString("coins", "tampered!");
    // Text that does not decrypt reads as 0, not as the default 77.
    EXPECT_EQ(coins.value(), 0);
}

TEST_F(GamePreferences, EveryWriteSavesTheStore) {
    engine::Prefs onDisk(engine::Prefs::DefaultFile());  // inside the test data folder
    engine::Prefs::SetCurrent(&onDisk);
    GameStringPreference("SGP").value("after a move");
    GameIntegerPreference("n", 0).value(3);
    // The first store is still alive here, so the values must have reached the file with each
    // write and not when the store is destroyed.
    engine::Prefs reread(dir / engine::Prefs::kFileName);
    EXPECT_EQ(reread.GetString("SGP"), "after a move");
    EXPECT_EQ(reread.GetInt("n"), 3);
}

}  // namespace
