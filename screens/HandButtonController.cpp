/*
 * Reads the stored hand side on each call, caching nothing.
 */
#include "screens/HandButtonController.h"

#include "engine/store/Prefs.h"

bool HandButtonController::IsRightHand() {
    return engine::Prefs::Current().GetInt(IS_RIGHT_HAND_KEY, 1) == 1;
}
