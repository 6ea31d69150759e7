#pragma once
// The stored-deal text (app/text/stage-level/Draw1.txt), compiled in.

#include <string_view>

extern const std::string_view kStoredDealsDraw1;
