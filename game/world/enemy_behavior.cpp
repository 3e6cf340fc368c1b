#include "game/world/enemy_behavior.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/core/game_const.h"
#include "game/core/local_save.h"
#include "game/flow/game_manager.h"

namespace game {
namespace {

// The whole file into OUT: its size, -1 when it cannot be opened, -3 when it does not fit.
// Plain system calls, so that checking an unchanged file allocates nothing.
int ReadSmallFile(const std::string& path, std::array<char, 256>& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  int total = 0;
  for (;;) {
    if (total == int(out.size())) {
      char extra;
      total = ::read(fd, &extra, 1) == 0 ? total : -3;
      break;
    }
    ssize_t n = ::read(fd, out.data() + total, out.size() - size_t(total));
    if (n < 0) total = -3;
    if (n <= 0) break;
    total += int(n);
  }
  ::close(fd);
  return total;
}

}  // namespace

void EnemyBehavior::Start() { player = GameManager::Instance()->player; }

void EnemyBehavior::OnEnable() {
  moveSpeed = defaultmoveSpeed;
  turnSpeed = defaultturnSpeed;
  Car_Body = GetComponent<engine::Rigidbody2D>();
  if (gameObject()->activeSelf()) StartCoroutine(SetSpeend(), "SetSpeend");
}

void EnemyBehavior::Update() {
  if (GameManager::Instance()->CheckGameStart()) Turn();
}

void EnemyBehavior::FixedUpdate() {
  if (GameManager::Instance()->CheckGameStart()) Move();
}

void EnemyBehavior::Turn() {
  if (!player) {
    engine::Debug::LogError("为空");
    return;
  }
  engine::Transform* self = transform();
  engine::Vec3 d = engine::Normalized(player->transform()->position() - self->position());
  // The nose is local +y, hence the quarter turn.
  float a = std::atan2(d.y, d.x) * engine::kRad2Deg - 90;
  engine::Quat target = engine::Euler(0, 0, a);
  self->SetRotation(engine::Slerp(self->rotation(), target, engine::Clamp01(turnSpeed * engine::Time::deltaTime())));
}

void EnemyBehavior::Move() {
  if (Car_Body) Car_Body->AddRelativeForce(engine::Vec2(0, moveSpeed));
}

float EnemyBehavior::FbiFactor(int level) {
  if (level % 10 != 0) return 1;
  if (level < 50) return 1 + float(level / 10) / 20;
  return 1.25f;
}

engine::Routine EnemyBehavior::SetSpeend() {
  engine::Debug::LogWarning("设置速度");
  std::optional<LocalLevel> saved = SavedLevel();
  if (Type == EnemyType::FBI && saved) {
    float factor = FbiFactor(saved->level);
    moveSpeed *= factor;
    turnSpeed *= factor;
  }
  co_await engine::WaitForEndOfFrame{};
}

std::optional<LocalLevel> EnemyBehavior::SavedLevel() {
  const std::string& data = engine::Application::persistentDataPath();
  if (filePath_.empty() || data != dataPath_) {
    dataPath_ = data;
    filePath_ = LocalSave::PathOf(GameConst::FileName_LocalLevel);
    byteCount_ = -2;
  }
  std::array<char, 256> now;
  int n = ReadSmallFile(filePath_, now);
  bool same = n == byteCount_ && (n < 0 || std::memcmp(now.data(), bytes_.data(), size_t(n)) == 0);
  if (same) return saved_;
  saved_ = LocalSave::Get<LocalLevel>(GameConst::FileName_LocalLevel);
  byteCount_ = n == -3 ? -2 : n;  // a file too big to compare is parsed every time
  if (n > 0) std::memcpy(bytes_.data(), now.data(), size_t(n));
  return saved_;
}

}  // namespace game
