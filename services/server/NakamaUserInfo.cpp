/*
 * Fills one reusable account view from a backend and sends name changes back through it.
 * GetUserInfo copies the account into the view and then updates the server; UpdateDisplayName only
 * sends, so the view shows a new name after the next read.
 */
#include "services/server/NakamaUserInfo.h"

#include "services/server/ServerAccountBackend.h"

namespace Script::KestrinModule::Scripts {

NakamaUserInfo::NakamaUserInfo(std::shared_ptr<AccountBackend> backend) : backend_(std::move(backend)) {
    // Replacing a null backend here lets backend() and both calls dereference the pointer without
    // a check.
    if (!backend_) backend_ = std::make_shared<LocalAccountBackend>();
}

NakamaUserInfo::NakamaUserInfo(std::shared_ptr<NakamaAuthentication> nakamaAuthen, const NakamaClient& client)
    : backend_(std::make_shared<ServerAccountBackend>(std::move(nakamaAuthen), client)) {}

engine::Task<std::shared_ptr<UserInfo>> NakamaUserInfo::GetUserInfo() {
    if (!user_) user_ = std::make_shared<UserInfo>();
    std::shared_ptr<UserInfo> user = user_;
    std::shared_ptr<AccountBackend> backend = backend_;  // the service may go while we wait
    std::optional<Account> account = co_await backend->GetAccount();
    // The view was created before the wait, so user() can be non-null, blank or from an earlier
    // read, although this call returns null.
    if (!account) co_return nullptr;
    user->userName = account->userName;
    user->userId = account->userId;
    user->displayName = account->displayName;
    // The server-side display name follows the user name; the view keeps what was read.
    co_await backend->UpdateAccount(user->userName, user->userName);
    co_return user;
}

engine::Task<std::optional<Response>> NakamaUserInfo::UpdateDisplayName(std::string displayName,
                                                                        std::function<void()> callback) {
    std::shared_ptr<AccountBackend> backend = backend_;
    std::optional<Response> result = co_await backend->UpdateAccount(displayName, displayName);
    // An absent result means there was no session and a set error means a refusal; the callback
    // runs in neither case.
    if (result && !result->apiResponseException && callback) callback();
    co_return result;
}

}  // namespace Script::KestrinModule::Scripts
