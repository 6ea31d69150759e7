#pragma once

#include <string>

namespace Sample::Admin {

// The server-side data layout.
struct AdminConstant {
    // The administrator account that owns the shared configuration objects (setting "admin_account_id").
    static std::string AdminID();
    static constexpr const char* Collection = "config";
    static constexpr const char* PromoCollection = "promoconfig";
    static constexpr const char* Collection_UserInfo = "UserInfo";
    static constexpr const char* Key_SolitaireOrvane = "com.orvane.solitaire";
};

}  // namespace Sample::Admin
