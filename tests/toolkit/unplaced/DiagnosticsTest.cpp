/*
 * Checks the coloured log helpers and the log buffer that replays its lines when a filter word is
 * logged. The colour test reads the lines the fixture's subscription collects. The buffer test
 * walks one component through its life: refused on a strange device, refused when switched off,
 * then buffering, replaying, cleared and destroyed. Each of these stages needs a Step before its
 * effect is checked, except buffering and replaying, which happen inside the Log call.
 */
#include "tests/toolkit/unplaced/HelpersFixture.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/os/Os.h"
#include "toolkit/unplaced/Debugs.h"
#include "toolkit/unplaced/LogSystem.h"

using namespace engine;

namespace {
using Diagnostics = HelpersFixture;
}

TEST_F(Diagnostics, ColouredLinesCarryTheTagOfTheirColour) {
    Debugs::LogYellow("sun");
    Debugs::LogCyan(7);
    Debugs::LogRed(0.5f);
    Debugs::Log("plain");
    // The second argument is an index into the colours, and index 4 gives white here.
    Debugs::Log(12, 4);
    EXPECT_EQ(lines, (std::vector<std::string>{"<color=#FFEB04>sun</color>", "<color=#00FFFF>7</color>",
                                               "<color=#FF0000>0.5</color>", "<color=#000000>plain</color>",
                                               "<color=#FFFFFF>12</color>"}));
    // An index past either end of the colours throws instead of falling back to a default.
    EXPECT_THROW(Debugs::Log("x", 7), std::out_of_range);
    EXPECT_THROW(Debugs::Log("x", -1), std::out_of_range);
    // Channels are cut, not rounded: 0.5 * 255 = 127.5 becomes 7F and 0.25 * 255 = 63.75 becomes
    // 3F, where rounding would give 80 and 40.
    EXPECT_EQ(Debugs::ColorString("a", {0.5f, 0.25f, 1, 1}), "<color=#7F3FFF>a</color>");  // truncated

    const ColorText plain("hi");
    EXPECT_EQ(plain._Text(), "hi");
    EXPECT_EQ(plain._Color().r + plain._Color().g + plain._Color().b, 0.0f);
    EXPECT_EQ(plain._Color().a, 1.0f);
}

TEST_F(Diagnostics, LogBufferReplaysOnAFilterWordOnlyOnTheDevelopersDevice) {
    const auto make = [&](bool off) {
        LogSystem* ls = nullptr;
        engine::Instantiate([&] {
            auto* go = GameObject::Create("Logs");
            ls = go->AddComponent<LogSystem>();
            ls->isOff = off;
            ls->filterList = {"", "DUMP"};
            return go;
        });
        // A Ref turns false once its object is destroyed, so the test can ask after a component
        // that removed itself; a raw pointer would dangle.
        return Ref<LogSystem>(ls);
    };
    // Not the developer's device: it removes itself.
    Ref<LogSystem> stranger = make(false);
    Step();
    EXPECT_FALSE(stranger);

    // From here the settings name this very machine, so a removal below can no longer be due to
    // the device.
    settings.LoadText(R"({"developer_device_id": ")" + os::DeviceUniqueIdentifier(Files::DataDir()).value_or("") + R"("})");
    // The off switch wins even on the developer's device.
    Ref<LogSystem> off = make(true);
    Step();
    EXPECT_FALSE(off);

    Ref<LogSystem> ls = make(false);
    Step();
    ASSERT_TRUE(ls);
    Log::Warning("one");
    Log::Error("two");
    ASSERT_EQ(ls->myLogs.size(), 2u);
    EXPECT_EQ(ls->myLogs[1].type, LogSystem::LogType::Error);

    // The replay reaches the log file (subscribers never see lines written from inside one).
    const auto file = dir.path() / "replay.log";
    // The file must be open before the trigger is logged, because the replay is written during
    // that call.
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("please DUMP");
    Log::CloseFile();
    EXPECT_EQ(ls->myLogs.size(), 2u);  // the trigger and the replayed lines are not buffered
    const std::string text = Files::Read(file).value_or("");
    const auto dump = text.find("please DUMP"), one = text.find("one"), two = text.find("two");
    ASSERT_NE(dump, std::string::npos);
    EXPECT_TRUE(one != std::string::npos && two != std::string::npos && dump < one && one < two) << text;

    app.input().InjectKey(KeyCode::Keypad0, true);
    Step();
    EXPECT_TRUE(ls->myLogs.empty());

    Destroy(&ls->gameObject());
    Step();
    Log::Info("after");  // unsubscribed: nothing reaches a destroyed buffer
    EXPECT_FALSE(ls);
}
