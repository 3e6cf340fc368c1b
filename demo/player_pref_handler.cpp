/*
 * Stores the number unchecked; GameMasterLoop replaces one that names no car.
 */
#include "demo/player_pref_handler.h"

#include "engine/core/player_prefs.h"

namespace demo {

void PlayerPrefHandler::setSelectedCar(int n) { engine::PlayerPrefs::SetInt(kSelectedCarKey, n); }

int PlayerPrefHandler::getSelectedCar() { return engine::PlayerPrefs::GetInt(kSelectedCarKey, 1); }

}  // namespace demo
