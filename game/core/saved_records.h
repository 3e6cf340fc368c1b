#pragma once
// Every type saved as a file of its own, for the places that must instantiate something per record.
#include <vector>

#include "game/core/career_bests.h"
#include "game/core/coin.h"
#include "game/core/exhaust.h"
#include "game/core/expression.h"
#include "game/core/lead.h"
#include "game/core/level_term.h"
#include "game/core/local_level.h"
#include "game/core/random_level.h"
#include "game/core/save_car_id.h"
#include "game/core/save_item.h"
#include "game/core/save_settings.h"
#include "game/core/save_sound_and_music.h"

// Calls X(T) for each saved type.
#define SIREN_FOR_EACH_SAVED_RECORD(X) \
  X(Coin)                              \
  X(Lead)                              \
  X(LocalLevel)                        \
  X(std::vector<LevelTerm>)            \
  X(RandomLevel)                       \
  X(SaveSoundAndMusic)                 \
  X(SaveSettings)                      \
  X(SaveCarID)                         \
  X(Expression)                        \
  X(Exhaust)                           \
  X(std::vector<SaveItem>)             \
  X(CareerBests)
