/*
 * Runs the level-selection panel, pages through the levels and records won stages. The page on
 * view (currentPage_) drives the label and the arrows; the selected stage (currentPageSelect with
 * cureentLevelSelect_) is kept apart from it, so browsing does not change the selection. Two views
 * are reused: Fill binds one to a page, a slide moves both, and the swap at its end makes the view
 * in place objecpage[0] again. A win goes into the level data first, then to the views, the home
 * text and the preferences.
 */
#include "screens/levels/LevelStageManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Viewport.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/common/ScreenSound.h"
#include "screens/levels/PageManager.h"
#include "screens/levels/SaveDataSelect.h"

using engine::Prefs;
namespace tween = engine::tween;

namespace {
constexpr int kPerPage = LevelData::kLevelsPerPage;
constexpr float kSlideTime = 0.3f;
constexpr float kContentSlideTime = 0.2f;
constexpr float kSpawnSlideTime = 0.5f;

// Changes x alone, so a view keeps its height and depth.
void SetX(engine::Transform& t, float x) {
    engine::Vector3 p = t.localPosition;
    p.x = x;
    t.localPosition = p;
}
}  // namespace

void LevelStageManager::Awake() {
    Singleton<LevelStageManager>::Awake();
    if (sceneCamera) engine::Destroy(sceneCamera.Get());
}

void LevelStageManager::Start() {
    // The UI lays out on the reference screen: that is the screen size in the panel's units.
    _sw = engine::Viewport::kReferenceWidth;
    _sh = engine::Viewport::kReferenceHeight;
    // A reference width of 1152 gives 1 and 576 would give 0.5; SpawnPage scales its pages by this
    // only below 1.
    ScaleRatio = _sw / 1152.0f;
    engine::Log::Info("ScaleRatio " + std::to_string(ScaleRatio));
    const int lastPage = levelData && levelData->PageCount() > 0 ? levelData->PageCount() - 1 : 0;
    // The allowed range follows the level data: 15 pages allow 0 to 14, and no data allows only 0.
    // The page is read before the position because the setter below already uses it for the
    // caption.
    currentPageSelect = Prefs::Current().GetIntInRange("currentPageSelect", 0, 0, lastPage);
    cureentLevelSelect(Prefs::Current().GetIntInRange("cureentLevelSelect", 0, 0, kPerPage - 1));
    SpawnPageFirst(currentPage_);
    hide();
}

void LevelStageManager::show() {
    if (canvasmain) {
        canvasmain->alpha = 1;
        canvasmain->interactable = true;
        canvasmain->blocksRaycasts = true;
    }
    // Stars won since the views were filled show at once.
    RefreshPages();
    currentPage(currentPage_);
}

// The panel turns invisible and lets clicks through, but its object stays active, so show() only
// has to set the same three values back.
void LevelStageManager::hide() {
    if (!canvasmain) return;
    canvasmain->alpha = 0;
    canvasmain->interactable = false;
    canvasmain->blocksRaycasts = false;
}

// With 3 pages, page 0 disables the previous arrow and page 2 the next one. Without level data the
// count is 0, so the next arrow is off as well.
void LevelStageManager::currentPage(int page) {
    currentPage_ = page;
    if (txtPage) txtPage->text = "PAGE " + std::to_string(page + 1);
    const int pages = levelData ? levelData->PageCount() : 0;
    if (btnPrevious) btnPrevious->SetInteractable(page > 0);
    if (btnNext) btnNext->SetInteractable(page < pages - 1);
}

int LevelStageManager::StageProgress() {
    LevelStageManager* stages = Instance();
    if (stages && stages->levelData) return stages->levelData->currentlv;
    // Without level data the real page count is unknown, so the upper bound is the largest
    // possible progress, 76 * 20 + 1 = 1521.
    return Prefs::Current().GetIntInRange("currentlv", 1, 1, LevelData::kMaxPages * kPerPage + 1);
}

bool LevelStageManager::ModeCaption(std::string& caption) const {
    const int mode = levelData ? levelData->modegame : 0;
    // Page and position count from 0 and the caption from 1: page 1, position 4 gives "STAGE 25".
    if (mode == 0) caption = "STAGE " + std::to_string(currentPageSelect * kPerPage + cureentLevelSelect_ + 1);
    else if (mode == 1) caption = "CLASSIC";
    else return false;
    return true;
}

void LevelStageManager::cureentLevelSelect(int position) {
    cureentLevelSelect_ = position;
    std::string caption;
    if (ModeCaption(caption)) Navigation().Gameplay().SetModeCaption(caption);
}

void LevelStageManager::SetStarForLevel(int Star) {
    engine::Log::Info(std::to_string(currentPageSelect) + "   " + std::to_string(cureentLevelSelect_) + "   " +
                      std::to_string(Star));
    if (levelData) {
        // A stage won again keeps its best stars, and replaying an earlier stage never sets the
        // progress back.
        if (LevelSelectionCellChildData* cell = levelData->Cell(currentPageSelect, cureentLevelSelect_))
            cell->star = std::max(cell->star, Star);
        // The 2 is one step to count from 1 and one to reach the next level: winning page 0,
        // position 4 (level 5) gives 6. If the progress was already 12, it stays 12.
        levelData->currentlv =
            std::max(levelData->currentlv, cureentLevelSelect_ + currentPageSelect * kPerPage + 2);
    }
    // Runs after the stars are stored, because binding the cells reads them and unlocks the level
    // that follows.
    RefreshPages();
    Navigation().Home().SetStageText();
    // A won stage's stars are stored at once: a crash before the next pause must not lose them.
    if (SaveDataSelect* saver = SaveDataSelect::Instance()) saver->SavaDataAsset();
}

void LevelStageManager::nextlv() {
    if (!levelData) return;
    if (cureentLevelSelect_ + 1 < kPerPage) {
        cureentLevelSelect(cureentLevelSelect_ + 1);
    } else {
        if (currentPageSelect + 1 >= levelData->PageCount()) return;  // the last level: nowhere to go
        // The page is raised before the position is reset, so the caption is built from the new
        // page: after position 19 of page 0 comes "STAGE 21".
        ++currentPageSelect;
        cureentLevelSelect(0);
    }
    SpawnPageFirst(currentPageSelect);
}

void LevelStageManager::Fill(PageManager* view, int page) {
    if (!view || !levelData) return;
    // Past the last page the view stays empty rather than showing stale cells.
    const bool exists = page >= 0 && page < levelData->PageCount();
    view->gameObject().SetActive(exists);
    if (exists) view->InitPage(page, levelData->listLevelData[page]);
}

void LevelStageManager::SpawnPageFirst(int posPage) {
    if (!levelData || levelData->PageCount() == 0) return;
    // With 5 pages, -1 becomes 0 and 9 becomes 4.
    if (posPage < 0) posPage = 0;
    if (posPage >= levelData->PageCount()) posPage = levelData->PageCount() - 1;
    // A slide still running would carry the views away from the places set below.
    moveTween0.Kill();
    moveTween1.Kill();
    // The label and the arrows follow the page the views now show.
    currentPage(posPage);
    if (objecpage.size() > 0 && objecpage[0]) {
        SetX(objecpage[0]->transform(), 0);
        Fill(objecpage[0].Get(), posPage);
    }
    if (objecpage.size() > 1 && objecpage[1]) {
        // The second view waits one slide distance to the right with the following page. After the
        // last page there is none, and Fill switches the view off.
        SetX(objecpage[1]->transform(), _sh);
        Fill(objecpage[1].Get(), posPage + 1);
    }
}

void LevelStageManager::RefreshPages() {
    for (auto& view : objecpage)
        if (view && view->page >= 0) Fill(view.Get(), view->page);
}

void LevelStageManager::MovingLeft() {
    _sh = engine::Viewport::kReferenceHeight;
    // A click during a slide is dropped: the views change roles only when it ends, so a second
    // slide would start from the wrong view.
    if (IsSliding() || !levelData || currentPage_ >= levelData->PageCount() - 1 || objecpage.size() < 2) return;
    if (!objecpage[0] || !objecpage[1]) return;
    PlayScreenSound(&Sounds::Btn_Clicked);
    // The page number changes first, as Fill below binds the spare view to it.
    currentPage(currentPage_ + 1);
    PageManager* first = objecpage[0].Get();
    PageManager* second = objecpage[1].Get();
    // An earlier slide may have left the spare view on the other side, so it is put on the right
    // before it moves in.
    SetX(second->transform(), _sh);
    Fill(second, currentPage_);
    moveTween0 = tween::LocalMoveX(first->transform(), -_sh, kSlideTime);
    // Both slides take the same time, so one completion serves for both. Clearing the handles lets
    // the next slide start, and the swap puts the view now at 0 first.
    moveTween1 = tween::LocalMoveX(second->transform(), 0, kSlideTime).OnComplete([this] {
        moveTween0 = {};
        moveTween1 = {};
        std::swap(objecpage[0], objecpage[1]);
    });
}

void LevelStageManager::MovingRight() {
    _sh = engine::Viewport::kReferenceHeight;
    if (IsSliding() || !levelData || currentPage_ <= 0 || objecpage.size() < 2) return;
    if (!objecpage[0] || !objecpage[1]) return;
    PlayScreenSound(&Sounds::Btn_Clicked);
    currentPage(currentPage_ - 1);
    PageManager* first = objecpage[0].Get();
    PageManager* second = objecpage[1].Get();
    // The mirror of MovingLeft: the previous page enters from the left while the current one
    // leaves to the right.
    SetX(second->transform(), -_sh);
    Fill(second, currentPage_);
    moveTween0 = tween::LocalMoveX(first->transform(), _sh, kSlideTime);
    moveTween1 = tween::LocalMoveX(second->transform(), 0, kSlideTime).OnComplete([this] {
        moveTween0 = {};
        moveTween1 = {};
        std::swap(objecpage[0], objecpage[1]);
    });
}

void LevelStageManager::MoveRight() {
    if (!levelData || currentPage_ >= levelData->PageCount() - 1) return;
    currentPage(currentPage_ + 1);
    // The content moves left by one page width per page: with a CellSize of 800, page 2 lies at
    // -1600. SpawnPage measures CellSize, so it has to run first.
    SlideContent(-(CellSize * static_cast<float>(currentPage_)), kContentSlideTime);
}

void LevelStageManager::MoveLeft() {
    if (currentPage_ <= 0) return;
    currentPage(currentPage_ - 1);
    SlideContent(-(CellSize * static_cast<float>(currentPage_)), kContentSlideTime);
}

void LevelStageManager::MovetoChild(float postX) { SlideContent(postX, kSpawnSlideTime); }

void LevelStageManager::SlideContent(float x, float time) {
    // A new target replaces the running slide, so quick clicks head straight for the latest page
    // instead of being dropped as in MovingLeft.
    moveTween.Kill();
    if (!contentPageview) return;
    moveTween = tween::LocalMoveX(contentPageview->transform(), x, time).OnComplete([this] { moveTween = {}; });
}

void LevelStageManager::SpawnPage(int postPage) {
    if (!pageTemplate || !contentPageview || !levelData) return;
    if (auto* rt = pageTemplate->GetComponent<engine::ui::RectTransform>()) CellSize = rt->rect().width;
    currentPage(postPage);
    for (int p = 0; p < levelData->PageCount(); ++p) {
        engine::GameObject* clone = engine::Instantiate(*pageTemplate, &contentPageview->transform());
        clone->transform().localPosition = {0, 0, 0};
        clone->transform().localEulerAngles = {0, 0, 0};
        // Pages shrink on a narrow reference screen but are not enlarged on a wide one.
        if (ScaleRatio < 1) clone->transform().localScale = {ScaleRatio, ScaleRatio, 0};
        // Each clone is switched on explicitly, so the template itself can stay inactive.
        clone->SetActive(true);
        if (auto* view = clone->GetComponent<PageManager>()) {
            view->InitPage(p, levelData->listLevelData[p]);
            listtmp.push_back(view);
        }
    }
    const float x = -(CellSize * static_cast<float>(postPage));
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine and outlive the wait, while captures would be gone with the temporary lambda.
    StartCoroutine([](LevelStageManager* self, float x) -> engine::Routine {
        co_await engine::Seconds{0.5f};
        self->MovetoChild(x);
    }(this, x));
}

void LevelStageManager::OnBack() {
    PlayScreenSound(&Sounds::Btn_Clicked);
    hide();
    // With a gameplay screen set, that screen handles the leaving; otherwise the home buttons are
    // switched back on directly.
    if (Navigation().gameplay) Navigation().Gameplay().LeaveLevelSelection();
    else Navigation().Home().SetGroupControlButtonStatus(true);
}
