#pragma once
// The whole game as the executable builds it, headless, with a player's clicks injected as mouse
// input: boot into home, press buttons by caption, click world points, save frames.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/scenes/Scenes.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "tests/engine/store/TempDir.h"
#include "tests/screens/BootGame.h"
#include "tests/screens/HeadlessGame.h"
#include "tests/screens/ShotPath.h"
#include "engine/store/Settings.h"
#include "table/board/BoardTemplate.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/home/HomeScene.h"
#include "screens/levels/LevelSelectionCellChildUI.h"
#include "screens/levels/LevelStageManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/screens/AdsWait.h"
#include "services/root/MainModule.h"
#include "engine/ui/Button.h"
#include "table/board/SolitaireGameplayController.h"
#include "toolkit/base/Locator.h"

namespace boot_test {

class GameplayBoot : public ::testing::Test, protected testgame::OwnGame {
protected:
    void SetUp() override {
        QuietPlayerWithHints();
        prefs.SetInt("SOUND_STATUS_KEY", 0);
        UseOwn();
        // The launcher goes straight into the game: these flows start past the play hub.
        settings.LoadText(R"({"ads_load_delay_seconds": 0, "launcher_sign_in": "none"})");
        DefineSortingLayers();
    }
    void TearDown() override { PutBack(); }
    // Starts the game as the executable does and waits out the loading screen.
    void Boot() {
        OpenApp();
        ASSERT_TRUE(testgame::LoadGame());
        Step(8.0f);
        ads_test::WaitForAds(*app);
    }
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) app->Step(0.1f);
    }
    // Boots, closes the daily calendar, presses Classic and closes the new deal's interstitial, as
    // a player does, down to the dealt board.
    void StartClassic() {
        Boot();
        ASSERT_TRUE(Press("✕")) << "the daily calendar's close";
        ASSERT_TRUE(Press("Classic"));
        Step(1.0f);
        ASSERT_TRUE(CloseTheAd()) << "the interstitial of the new deal";
        Step(2.0f);
        ASSERT_TRUE(Board());
    }
    GameplaySceneController* Driver() { return CoreGame::Locator<GameplaySceneController>::Instance(); }
    // Home opens the daily calendar at start; the player closes it.
    void CloseCalendar() {
        if (engine::GameObject* canvas = engine::GameObject::Find("Daily Challenge Canvas"))
            if (auto* close = canvas->transform().Find("Daily Challenge/Panel/Close"))
                if (auto* button = close->gameObject().GetComponent<engine::ui::Button>()) button->Press();
        Step(0.2f);
    }
    void CloseAd() {
        ads_test::CloseAds(*app, 0.1f);
        Step(0.2f);
    }
    // Closes the interstitial once its close button shows, and waits for the next one to load.
    bool CloseTheAd() {
        Step(engine::ads::AdOverlay::kInterstitialSeconds);
        const bool closed = Press("Close");
        ads_test::WaitForAds(*app, 0.1f);
        return closed;
    }
    // Presses and releases the mouse over a UI object, or a world point, as a player does.
    void Click(const engine::GameObject& go) {
        engine::Vector3 c[4];
        go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        const engine::Viewport vp = engine::Viewport::Current();
        ClickAt({vp.ViewToScreenX((c[0].x + c[2].x) / 2), vp.ViewToScreenY((c[0].y + c[2].y) / 2)});
    }
    void ClickWorld(engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        ClickAt({s.x, s.y});
    }
    void ClickAt(engine::Vector2 s) {
        app->input().InjectMouseMove(s);
        app->input().InjectMouseDown(0, s);
        app->input().InjectMouseUp(0, s);
        Step(0.3f);
    }
    // The active button captioned `caption` (the first found).
    engine::GameObject* Button(const std::string& caption) {
        engine::GameObject* found = nullptr;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            for (auto& root : scene->Roots())
                for (auto* text : root->GetComponentsInChildren<engine::ui::Text>())
                    if (!found && text->text == caption && text->gameObject().activeInHierarchy()) {
                        for (engine::GameObject* go = &text->gameObject(); go; go = go->parentObject())
                            if (go->GetComponent<engine::ui::Button>()) {
                                found = go;
                                break;
                            }
                    }
        return found;
    }
    bool Press(const std::string& caption) {
        engine::GameObject* go = Button(caption);
        if (!go) return false;
        Click(*go);
        return true;
    }
    HomeScene* Home() { return CoreGame::Locator<HomeScene>::Instance(); }
    SolitaireGameplayController* Board() { return Driver() ? Driver()->SolitaireGameplay.Get() : nullptr; }
    // The last frame as pixels (rows from the top).
    engine::Image Frame() const {
        engine::Image frame;
        engine::SoftwareRenderer::Rasterize(renderer->drawList(), engine::Viewport::Current(), frame);
        return frame;
    }
    // The first object at `path` below any object of the loaded scenes (inactive ones too).
    engine::GameObject* Find(std::string_view path) const {
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            for (auto& root : scene->Roots())
                for (auto* t : root->GetComponentsInChildren<engine::Transform>(true))
                    if (engine::Transform* found = t->Find(path)) return &found->gameObject();
        return nullptr;
    }
    // The pixel box of a UI object's rectangle shrunk by `inset` reference pixels: x0, y0, x1, y1.
    std::array<int, 4> PixelBox(const engine::GameObject& go, float inset) const {
        engine::Vector3 c[4];
        go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        const engine::Viewport vp = engine::Viewport::Current();
        return {static_cast<int>(vp.ViewToPixelX(c[0].x + inset)), static_cast<int>(vp.ViewToPixelY(c[2].y - inset)),
                static_cast<int>(vp.ViewToPixelX(c[2].x - inset)), static_cast<int>(vp.ViewToPixelY(c[0].y + inset))};
    }
    // The draw-list position of the last item drawn for an object of this name, or -1.
    int LastDrawn(const std::string& name) const {
        int last = -1, i = 0;
        for (const engine::DrawItem& item : renderer->drawList().items) {
            if (item.objectName == name) last = i;
            ++i;
        }
        return last;
    }
};

} // namespace boot_test
