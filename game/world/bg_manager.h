#pragma once
// The endless ground: nine tiles from the "background" pool in a 3 × 3 block centred on the tile
// under the player car. Every frame it finds the tile the player stands on; when that is not the
// centre any more, the block is re-centred on it: tiles that still fit keep their place and get
// new grid indices, the row and/or column left behind moves to the near side.
//
// Grid indices, row by row from the top left (H = BgHeight, c = the centre tile):
//   0 c+(-H,+H)   1 c+(0,+H)   2 c+(+H,+H)
//   3 c+(-H, 0)   4 c          5 c+(+H, 0)
//   6 c+(-H,-H)   7 c+(0,-H)   8 c+(+H,-H)
//
// The scene may set BgHeight. The ground sprites load from "Sprite/BG/BG1".."BG3" on creation.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/scene_singleton.h"
#include "game/core/symmetry.h"

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace game {

class BackGround;

class BGManager : public engine::Component,
                  public engine::SceneSingleton<BGManager, engine::SingletonSlot::kMadeOnDemand> {
 public:
  // Instance(): the registered manager, or a new one with the defaults on a new object of the active scene.
  static constexpr const char* kObjectName = "BGManager";  // the object Instance() makes

  int CurrentIndex = 0;                      // the BGSprite shown by every tile
  float BgHeight = 7;                        // tile width and height, world units
  std::vector<BackGround*> openBackGrounds;  // the live tiles, sorted by index every frame
  engine::Vec3 RightTop{0}, RightBottom{0}, LeftTop{0}, LeftBottom{0};
  engine::RoutineHandle detectorCoroutinue;  // not used
  std::vector<engine::Vec3> Positions;       // the nine slots of the first block, by index
  engine::Vec3 currentShowBGPosition{0};     // not used
  std::array<engine::Sprite*, 3> BGSprite{};
  bool isStop = true;  // tracking is off while true
  engine::SceneObject* player = nullptr;
  engine::Vec3 CurrentShowBGPosition{0};  // the tile the player is on

  // A run starts (ISCHANGE: a new random ground) or is revived (the same ground): the nine tiles
  // are laid afresh around the player car.
  void Initialize(bool ischange);
  void StopDetectorCoroutine();
  void ReturnAll();
  void ReturnBackGround(engine::SceneObject* gobj);
  void Init();
  void initBg(bool ischange);
  void onCurrentShowBGChanged();
  // Re-centres the block on the tile whose grid index was INDEX (0..8 but 4).
  void ExchangeBGPosition(int index);
  void ChangeBGPosition(int oldindex, int newindex, Symmetry symmetry, engine::Vec3 initPoint,
                        engine::Vec3 symmetryPoint);
  void Sort();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
