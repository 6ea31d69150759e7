/*
 * Steps frames until asynchronous account calls and the start-up of a root object have finished,
 * then checks what they leave behind. One test drives the account service directly over a local
 * backend. The other two start the root through its load hook and follow how far its start-up
 * gets, by its services, its finished flag and counted log lines.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ads/AdOverlay.h"
#include "services/server/MainModule.h"
#include "services/server/NakamaUserInfo.h"
#include "tests/services/ServicesFixture.h"

using namespace Script::KestrinModule::Scripts;

namespace {
using AccountTest = ServicesFixture;

// Gives back whether the task finished, so an ASSERT_TRUE around it ends the test before Result()
// is read from an unfinished task.
template <class T>
bool Finish(AccountTest& t, engine::Task<T>& task) {
    return t.StepUntil([&] { return task.IsDone(); });
}
}  // namespace

TEST_F(AccountTest, ReadsReuseOneViewAndRenamesNeedAName) {
    NakamaUserInfo service(std::make_shared<LocalAccountBackend>());
    auto read = service.GetUserInfo();
    ASSERT_TRUE(Finish(*this, read));
    std::shared_ptr<UserInfo> view = read.Result();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->userName, "Player");
    EXPECT_EQ(view->displayName, "Player");
    EXPECT_FALSE(view->userId.empty());

    // Shared by both renames: still 1 after the refused one means that its callback did not run.
    int called = 0;
    auto renamed = service.UpdateDisplayName("Ann", [&] { ++called; });
    ASSERT_TRUE(Finish(*this, renamed));
    ASSERT_TRUE(renamed.Result());
    EXPECT_FALSE(renamed.Result()->apiResponseException);
    EXPECT_EQ(called, 1);

    auto again = service.GetUserInfo();
    ASSERT_TRUE(Finish(*this, again));
    EXPECT_EQ(again.Result(), view);  // the same object, filled anew
    EXPECT_EQ(view->userName, "Ann");
    EXPECT_EQ(view->displayName, "Ann");

    // Spaces alone count as no name. The refusal arrives as a result holding an exception, not as
    // a failed task, and the stored name stays "Ann".
    auto refused = service.UpdateDisplayName("   ", [&] { ++called; });
    ASSERT_TRUE(Finish(*this, refused));
    ASSERT_TRUE(refused.Result());
    ASSERT_TRUE(refused.Result()->apiResponseException);
    EXPECT_FALSE(refused.Result()->apiResponseException->message.empty());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(prefs.GetString(LocalAccountBackend::kNameKey), "Ann");
}

TEST_F(AccountTest, OneRootSurvivesWithItsServicesFromWake) {
    MainModule::OnRuntimeMethodLoad();
    MainModule* root = MainModule::Instance();
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->AdmobService());  // usable at once, before the chain ends
    ASSERT_TRUE(root->NakamaUserInfo());
    EXPECT_FALSE(root->finishInit);

    engine::Ref<engine::GameObject> second = engine::Instantiate(&MainModule::BuildTemplate);
    Step();
    EXPECT_FALSE(second);  // the later copy removed itself
    EXPECT_EQ(MainModule::Instance(), root);

    ASSERT_TRUE(StepUntil([&] { return root->finishInit; }, 20));
    ASSERT_TRUE(root->NakamaUserInfo()->user());
    EXPECT_EQ(root->NakamaUserInfo()->user()->userName, "Player");
    EXPECT_EQ(LogCount(" jorv.keld Initalize AdmobService "), 1);
}

TEST_F(AccountTest, AdministratorBuildStopsBeforeAnyService) {
    // Must be loaded before the root starts, since the matching ids are what stop its start-up
    // here.
    settings.LoadText(R"({"application_id": "com.example.admin", "admin_application_id": "com.example.admin"})");
    MainModule::OnRuntimeMethodLoad();
    Step(10);
    ASSERT_TRUE(MainModule::Instance());
    // No facade: the screens' ad calls find nothing to call, and no ad is ever drawn.
    EXPECT_FALSE(MainModule::Instance()->AdmobService());
    EXPECT_FALSE(engine::ads::AdOverlay::Find());
    EXPECT_FALSE(MainModule::Instance()->finishInit);
    EXPECT_EQ(LogCount(" runadmin "), 1);
}
