/*
 * Points the engine's static data folder, preferences and settings at objects owned by the running
 * test, then undoes this afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "tests/engine/store/LogCapture.h"
#include "tests/engine/store/TempDir.h"

// A fresh data folder, a memory preference store and the cipher settings, made current for one test.
class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        previousDir_ = engine::Files::DataDir();
        engine::Files::SetDataDir(dir.path());
        engine::Prefs::SetCurrent(&prefs);
        // The settings are filled before they become current.
        settings.LoadText(R"({"string_cipher_key": "c4rdD3ck", "file_password_salt": "Kl0nd1ke.S4lt#16"})");
        engine::Settings::SetCurrent(&settings);
    }
    void TearDown() override {
        // The statics hold addresses of members below, so they are cleared before those members
        // are destroyed.
        engine::Settings::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        engine::Files::SetDataDir(previousDir_);
    }

    testsupport::TempDir dir;
    engine::Prefs prefs;
    engine::Settings settings;
    LogCapture log;

  private:
    std::filesystem::path previousDir_;
};
