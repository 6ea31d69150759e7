#pragma once
// The level-selection panel: pages of 20 level cells with two recycled page views that slide
// between pages, the selected level, and the level data with the stage progress counters.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "screens/common/ScreenNavigation.h"
#include "screens/levels/LevelData.h"
#include "toolkit/base/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

class PageManager;

class LevelStageManager : public engine::Cloneable<LevelStageManager, Singleton<LevelStageManager>> {
public:
    // Scene data.
    engine::Ref<engine::GameObject> sceneCamera;  // destroyed on wake: the panel draws with the main camera
    engine::Ref<engine::ui::CanvasGroup> canvasmain;
    std::shared_ptr<LevelData> levelData;
    engine::Ref<engine::ui::Text> txtPage;
    engine::Ref<engine::ui::Button> btnPrevious, btnNext;  // greyed out at the first and last page
    engine::Ref<engine::GameObject> contentPageview;
    engine::Ref<engine::GameObject> pageTemplate;
    std::vector<engine::Ref<PageManager>> objecpage;  // the two recycled views
    std::vector<engine::Ref<PageManager>> listtmp;    // views spawned by SpawnPage

    float ScaleRatio = 1.0f;
    float _sw = 0.0f, _sh = 0.0f;
    float CellSize = 0.0f;
    engine::tween::Tween moveTween, moveTween0, moveTween1;
    // The gameplay and home screens, handed in by the scene builder.
    std::shared_ptr<ScreenNavigation> navigation;

    void Awake() override;
    void Start() override;

    void show();
    void hide();

    int currentPage() const { return currentPage_; }
    void currentPage(int page);  // also writes "PAGE n"
    int currentPageSelect = 0;
    int cureentLevelSelect() const { return cureentLevelSelect_; }
    void cureentLevelSelect(int position);  // also refreshes the gameplay screen's mode caption

    // Stores the stars of a won stage on the selected level, unless it had more, and moves the
    // progress past it, unless it was past it already.
    void SetStarForLevel(int Star);
    // Selects the next level, across a page boundary when a next page exists.
    void nextlv();
    // The two views show pages posPage and posPage + 1, the first in place.
    void SpawnPageFirst(int posPage);

    // Two-view paging: MovingLeft shows the next page, MovingRight the previous one.
    void MovingLeft();
    void MovingRight();
    bool IsSliding() const { return moveTween0.IsActive() || moveTween1.IsActive(); }

    // Content paging: every page spawned side by side under the content object, which slides.
    void MoveRight();
    void MoveLeft();
    void SpawnPage(int postPage);
    void MovetoChild(float postX);

    // The panel's back button.
    void OnBack();

    // Rebinds the two views to the pages they show (after stars change).
    void RefreshPages();
    // The mode caption for the current selection: "STAGE n", "CLASSIC", or none to leave it.
    bool ModeCaption(std::string& caption) const;
    const ScreenNavigation& Navigation() const { return ScreenNavigation::Of(navigation); }

    // The stage progress: the 1-based number of the level after the last won stage, from the
    // level data when level selection is loaded, else from its preference.
    static int StageProgress();

private:
    int currentPage_ = 0;
    int cureentLevelSelect_ = 0;
    void Fill(PageManager* view, int page);
    void SlideContent(float x, float time);
};
