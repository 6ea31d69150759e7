/*
 * Runs the account service on LocalAccountBackend, with no server involved. One NakamaUserInfo
 * goes through a read, an accepted rename, a second read and a refused rename, and each task is
 * stepped to its end before its result is taken, so every check builds on the state left by the
 * step before.
 */
#include "services/server/NakamaUserInfo.h"
#include "tests/services/ServicesFixture.h"

using namespace Script::KestrinModule::Scripts;

namespace {
using AccountTest = ServicesFixture;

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

    // Three spaces count as no name. The task still completes with a Response, now carrying an
    // exception, while the callback count stays at 1 and the stored name stays "Ann".
    auto refused = service.UpdateDisplayName("   ", [&] { ++called; });
    ASSERT_TRUE(Finish(*this, refused));
    ASSERT_TRUE(refused.Result());
    ASSERT_TRUE(refused.Result()->apiResponseException);
    EXPECT_FALSE(refused.Result()->apiResponseException->message.empty());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(prefs.GetString(LocalAccountBackend::kNameKey), "Ann");
}
