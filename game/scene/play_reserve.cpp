/*
 * Warms up shared stores from a single Awake: the scene's tween system, the expression pictures,
 * the timers, the ability blocks and the save records. The class has no fields of its own, so each
 * step works only through what it leaves behind in those stores, and results are dropped. The
 * lists below are kept by hand; a record, folder or ability class missing from them is not
 * prepared here.
 */
#include "game/scene/play_reserve.h"

#include <charconv>
#include <string_view>

#include "engine/core/block_pool.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween_system.h"
#include "game/core/game_const.h"
#include "game/core/game_timer.h"
#include "game/core/local_save.h"
#include "game/core/resource_dir.h"
#include "game/core/resource_mgr.h"
#include "game/core/resource_prefix.h"
#include "game/player/car_weapon.h"
#include "game/player/largen_ability.h"
#include "game/player/shield_ability.h"
#include "game/player/speedup_ability.h"
#include "game/player/turn_invert_ability.h"

namespace game {

void PlayReserve::Awake() {
  scene()->GetSystem<engine::TweenSystem>();  // else the first camera shake makes it
  LoadExpressions();
  GameTimer::Reserve(gameObject(), kTimers);
  ReserveAbilities();
  ReadSaves();
}

void PlayReserve::ReadSaves() {
  for (std::string_view name :
       {GameConst::FileName_CarId, GameConst::FileName_Shop, GameConst::FileName_SoundManager,
        GameConst::FileName_LevelTerm, GameConst::FileName_LocalLevel, GameConst::FileName_RandomLevel,
        GameConst::FileName_Coin, GameConst::FileName_Expression, GameConst::FileName_Exhaust, GameConst::FileName_Lead})
    LocalSave::Prefetch(name);
}

// The car holds one of each kind at the most; the first pickup of a kind in a session would
// otherwise refill its block size from the heap.
void PlayReserve::ReserveAbilities() {
  engine::BlockPool::ReserveEach({sizeof(CarWeapon), sizeof(LargenAbility), sizeof(ShieldAbility),
                                  sizeof(SpeedupAbility), sizeof(TurnInvertAbility)},
                                 2);
}

void PlayReserve::LoadExpressions() {
  constexpr ResourceDir kDirs[] = {ResourceDir::Image_Expression_Exp0, ResourceDir::Image_Expression_Exp1,
                                   ResourceDir::Image_Expression_Exp2, ResourceDir::Image_Expression_Exp3,
                                   ResourceDir::Image_Expression_Exp4};
  // Each enumerator's value also carries its picture count, read below as the value divided by
  // ten. A kind worth 40 would load pictures 0 to 3, and one below 10 would load none.
  constexpr ResourcePrefix kKinds[] = {ResourcePrefix::Exp_Enemy, ResourcePrefix::Exp_Lose, ResourcePrefix::Exp_Drunk,
                                       ResourcePrefix::Exp_Victory};
  ResourceMgr& resources = ResourceMgr::Instance();
  for (ResourceDir dir : kDirs)
    for (ResourcePrefix kind : kKinds)
      for (int i = 0; i < int(kind) / 10; ++i) {
        // Eleven characters hold any 32-bit int with its sign. to_chars writes no terminating
        // zero, so the view's length must come from the end pointer it returns.
        char text[12];
        char* end = std::to_chars(text, text + sizeof text, i).ptr;
        resources.LoadResource<engine::Sprite>(dir, kind, std::string_view(text, size_t(end - text)));
      }
}

}  // namespace game
