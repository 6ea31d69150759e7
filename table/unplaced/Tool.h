#pragma once
// The developer deal tool as a scene component: buttons of a developer scene call these to
// write batches of easy deals and to sort a batch file. The command-line program klondike-deals
// does the same work outside the game.
// Nothing in the game uses it yet.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "table/model/SolitaireCardInfo.h"
#include "table/tools/DealBatch.h"
#include "toolkit/base/Singleton.h"

class SolitaireRandom;

namespace engine::ui {
class Text;
}

class Tool : public engine::Cloneable<Tool, Singleton<Tool>> {
public:
    // The batch being built.
    std::string saveString;
    // Shows the progress of the category in the works ("100%").
    engine::Ref<engine::ui::Text> percentFinish;
    // Where the batch files go; the data folder's "Deals" when left empty.
    std::filesystem::path outputFolder;
    // Easy deals tried per batch deal before the batch gives up.
    int maxTries = 200000;
    // Where the deals come from; the process's source when null.
    SolitaireRandom* random = nullptr;

    // Whether the last play-out solved its deal.
    static inline bool canSolved = true;
    static inline std::vector<SavedSolitaire> savedSolitairesList;

    // A batch with one card per draw, to Draw1.txt, and with three, to Draw3.txt.
    void StartToolButtonListener();
    void StartToolDraw3ButtonListener();
    // An easy deal whose play-out takes [lower, upper) moves and solves it or not, as wanted;
    // the deal's "yesa<moves>a" or "noa<moves>a" is added to saveString. Empty when maxTries
    // deals missed.
    std::vector<SolitaireCardInfo> NewRandomCardListAccurated(int playCount, int draw, int lower, int upper,
                                                              bool wanted);
    // The play-out's move count; sets canSolved.
    int isSolveable(const std::vector<SolitaireCardInfo>& cards, int playCount, int draw);
    // One unsolved draw-1 deal in under 100 moves, put into a saved-game record and dropped.
    void Test();
    // Sorts Draw1.txt into yourtextfile.txt.
    void ReadFile();

private:
    void MakeBatch(int draw, const char* fileName);
    std::filesystem::path Folder() const;
    SolitaireRandom& Random() const;
};
