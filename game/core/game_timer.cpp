#include "game/core/game_timer.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace game {
namespace {

// Which timer each handle slot names now. A slot's generation moves on when its timer goes, so
// old handles stop matching; slots are reused, so steady play allocates nothing here.
struct Slot {
  GameTimer* timer = nullptr;
  uint32_t generation = 0;
};
struct SlotTable {
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
  SlotTable() {
    slots.reserve(256);
    free.reserve(256);
  }
};

SlotTable& Table() {
  // Never destroyed: a scene torn down during static destruction still destroys its timers.
  static SlotTable* table = new SlotTable;
  return *table;
}

}  // namespace

GameTimer* GameTimer::Handle::get() const {
  if (generation_ == 0) return nullptr;
  const SlotTable& t = Table();
  if (index_ >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index_];
  if (s.generation != generation_ || !s.timer || s.timer->destroyed()) return nullptr;
  return s.timer;
}

GameTimer::GameTimer() {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    slot_ = t.free.back();
    t.free.pop_back();
  } else {
    slot_ = uint32_t(t.slots.size());
    t.slots.push_back({});
  }
  Slot& s = t.slots[slot_];
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;  // 0 means "no timer"
  s.timer = this;
  generation_ = s.generation;
}

GameTimer::~GameTimer() {
  SlotTable& t = Table();
  t.slots[slot_].timer = nullptr;
  t.free.push_back(slot_);
}

GameTimer* GameTimer::AddTimer(engine::SceneObject* obj, float time, Handler handler) {
  assert(obj);
  GameTimer* timer = obj->AddComponent<GameTimer>();
  timer->StartHandle(time, std::move(handler));
  return timer;
}

void GameTimer::Reserve(engine::SceneObject* holder, int count) {
  assert(holder);
  count = std::max(count, 0);
  // One timer that never starts makes the countdown's frames; routines dropped before they were
  // ever started leave nothing behind in the scheduler, only their blocks in the free lists.
  engine::BlockPool::Reserve(sizeof(GameTimer), count + 1);
  GameTimer* probe = holder->AddComponent<GameTimer>();
  std::vector<engine::Routine> frames;
  frames.reserve(size_t(count));
  for (int i = 0; i < count; ++i) frames.push_back(probe->UpdateTime());
  frames.clear();
  holder->scene()->Destroy(probe);
}

void GameTimer::StartHandle(float time, Handler handler) {
  wait = engine::WaitForEndOfFrame{};
  targetTime = time;
  _handler = std::move(handler);
  StartCoroutine(UpdateTime(), "UpdateTime");
}

engine::Routine GameTimer::UpdateTime() {
  while (true) {
    if (accumulate > targetTime) {
      if (_handler) _handler();
      scene()->Destroy(this);
      co_return;
    }
    accumulate += engine::Time::deltaTime();
    co_await wait;
  }
}

void GameTimer::AddTime(float time) { targetTime += time; }

void GameTimer::Cancle() { targetTime = 0; }

void GameTimer::RemoveTimer() {
  // The destroy itself waits for the end of the frame; stopping now keeps an end-of-frame check
  // in between from firing the handler.
  StopAllCoroutines();
  scene()->Destroy(this);
}

}  // namespace game
