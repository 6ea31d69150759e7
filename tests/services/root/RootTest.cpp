#include "engine/ads/AdOverlay.h"
#include "engine/core/GameObject.h"
#include "services/root/MainModule.h"
#include "tests/services/ServicesFixture.h"

using Script::KestrinModule::Scripts::MainModule;

namespace {
using StartupRoot = ServicesFixture;
}  // namespace

TEST_F(StartupRoot, OneRootSurvivesWithItsServicesFromWake) {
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

TEST_F(StartupRoot, AdministratorBuildStopsBeforeAnyService) {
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
