/*
 * Reads the administrator's account id from the settings on each call.
 */
#include "services/server/AdminConstant.h"

#include "engine/store/Settings.h"

namespace Sample::Admin {

std::string AdminConstant::AdminID() { return engine::Settings::Current().GetString("admin_account_id"); }

}  // namespace Sample::Admin
