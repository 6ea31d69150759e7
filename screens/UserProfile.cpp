/*
 * Makes the profile reachable through the locator once it wakes.
 */
#include "screens/UserProfile.h"

#include "toolkit/base/Locator.h"

void UserProfile::Awake() { CoreGame::Locator<UserProfile>::Set(this); }
