#include "screens/UserProfile.h"

#include "toolkit/Locator.h"

void UserProfile::Awake() { CoreGame::Locator<UserProfile>::Set(this); }
