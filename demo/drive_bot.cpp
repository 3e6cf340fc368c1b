#include "demo/drive_bot.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "demo/game_master_loop.h"
#include "demo/main_menu_script.h"
#include "demo/simple_car_controller.h"
#include "demo/town_layout.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"

namespace demo {

using engine::Vec3;

namespace {

float Yaw(Vec3 v) { return std::atan2(v.x, v.z) * engine::kRad2Deg; }

// The middle of a shown widget on the screen, as it is laid out now.
bool CentreOf(const engine::Component* widget, engine::Vec2& at) {
  if (!widget || !widget->gameObject()->activeInHierarchy()) return false;
  const engine::Rect r = engine::WidgetScreenRect(*widget->gameObject(), engine::ScreenSize());
  if (r.width <= 0 || r.height <= 0) return false;
  at = r.center();
  return true;
}

// A tap where the widget is; false when it is not on the screen.
bool Tap(const engine::Component* widget) {
  engine::Vec2 at;
  if (!CentreOf(widget, at)) return false;
  engine::SendPointer(engine::PointerPhase::Down, at);
  engine::SendPointer(engine::PointerPhase::Up, at);
  return true;
}

Vec3 Crossing(int i, int j) { return {TownLayout::StreetLine(i), 0, TownLayout::StreetLine(j)}; }

int NearestLine(float coordinate) {
  int best = 0;
  for (int k = 1; k < TownLayout::kStreetLines; ++k)
    if (std::abs(TownLayout::StreetLine(k) - coordinate) < std::abs(TownLayout::StreetLine(best) - coordinate))
      best = k;
  return best;
}

// Distance from p to the segment a-b, on the ground.
float DistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab{b.x - a.x, 0, b.z - a.z}, ap{p.x - a.x, 0, p.z - a.z};
  const float t = engine::Clamp01(glm::dot(ap, ab) / std::max(1e-4f, glm::dot(ab, ab)));
  const Vec3 d = ap - ab * t;
  return glm::length(d);
}

}  // namespace

void DriveBot::Update() {
  if (auto* loopObject = scene()->FindWithTag(GameMasterLoop::kTag)) {
    if (auto* loop = loopObject->GetComponent<GameMasterLoop>()) InTown(*loop);
    return;
  }
  InMenu();
}

void DriveBot::InMenu() {
  auto* menu = scene()->FindObjectOfType<MainMenuScript>();
  if (!menu) return;
  idle_ += engine::Time::deltaTime();
  if (idle_ < thinkAfter) return;
  idle_ = 0;
  if (Tap(menu->playButton)) return;
  // The car is drawn once, when the choice is first up; a press that missed is made again.
  if (chosenCar_ == 0) chosenCar_ = engine::Random::Range(1, 3);
  Tap(chosenCar_ == 1 ? menu->car1Button : menu->car2Button);
}

void DriveBot::InTown(GameMasterLoop& loop) {
  if (loop.gameOver) {
    if (!crashed_) {
      crashed_ = true;
      idle_ = 0;
      Steer(0);  // the finger lifts
    }
    idle_ += engine::Time::deltaTime();
    if (idle_ < quitAfterCrash) return;
    if (endSession)
      endSession();
    else
      engine::HeadlessPlatform::Quit();
    return;
  }
  if (!loop.gameStarted || !loop.carController) return;

  const engine::Transform* car = loop.carController->transform();
  const Vec3 p = car->position();
  Vec3 heading = car->rotation() * Vec3(0, 0, 1);
  heading.y = 0;
  if (targetI_ < 0) {
    fromI_ = NearestLine(p.x);
    fromJ_ = NearestLine(p.z);
    ChooseNextCrossing(heading);
  }
  const Vec3 target = Crossing(targetI_, targetJ_);
  Vec3 to = target - p;
  to.y = 0;
  // Passed or reached the crossing: pick the next one from it.
  if (glm::length(to) < 14 || (glm::length(to) < 30 && glm::dot(to, heading) < 0)) {
    fromI_ = targetI_;
    fromJ_ = targetJ_;
    ChooseNextCrossing(heading);
    to = Crossing(targetI_, targetJ_) - p;
    to.y = 0;
  }
  const float error = engine::DeltaAngle(Yaw(heading), Yaw(to));
  Steer(error > steerDeadZone ? 1 : error < -steerDeadZone ? -1 : 0);

  logClock_ += engine::Time::deltaTime();
  if (verbose && logClock_ >= 1) {
    logClock_ = 0;
    std::vector<engine::SceneObject*> police;
    scene()->FindGameObjectsWithTag(SimpleCarController::kPoliceCarTag, police);
    float nearest = 1e9f;
    for (engine::SceneObject* q : police) nearest = std::min(nearest, glm::length(q->transform()->position() - p));
    char line[192];
    std::snprintf(line, sizeof line,
                  "bot: t=%.1f car at (%.0f, %.0f) speed %.1f heading to crossing (%d, %d); nearest police %.0f m",
                  double(engine::Time::time() - loop.startTime), double(p.x), double(p.z), double(loop.carController->mySpeed),
                  targetI_, targetJ_, double(nearest));
    engine::Debug::Log(line);
  }
}

// Among the crossings next to the one just reached, the best scored; going back only when
// nothing else is left.
void DriveBot::ChooseNextCrossing(Vec3 heading) {
  const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  float best = -1e30f;
  int bestI = fromI_, bestJ = fromJ_;
  for (const auto& d : steps) {
    const int i = fromI_ + d[0], j = fromJ_ + d[1];
    if (i < 0 || j < 0 || i >= TownLayout::kStreetLines || j >= TownLayout::kStreetLines) continue;
    float score = Score(i, j);
    const Vec3 way = Crossing(i, j) - Crossing(fromI_, fromJ_);
    const float along = glm::dot(glm::normalize(way), engine::Normalized(heading));
    if (along < -0.5f) score -= 1000;  // a U-turn is a last resort
    score += along * 30;               // straight on is easiest for a car that cannot brake
    if (score > best) {
      best = score;
      bestI = i;
      bestJ = j;
    }
  }
  targetI_ = bestI;
  targetJ_ = bestJ;
}

// Far from the police is good; a parked car or a police car on the way is bad.
float DriveBot::Score(int i, int j) const {
  const Vec3 from = Crossing(fromI_, fromJ_), to = Crossing(i, j);
  std::vector<engine::SceneObject*> found;
  float score = 0;
  scene()->FindGameObjectsWithTag(SimpleCarController::kPoliceCarTag, found);
  for (engine::SceneObject* police : found) {
    const Vec3 q = police->transform()->position();
    score += std::min(150.f, glm::length(Vec3(q.x - to.x, 0, q.z - to.z)));
    if (DistanceToSegment(q, from, to) < 10) score -= 400;
  }
  found.clear();
  scene()->FindGameObjectsWithTag(SimpleCarController::kParkedCarTag, found);
  for (engine::SceneObject* parked : found)
    if (DistanceToSegment(parked->transform()->position(), from, to) < 7) score -= 150;
  return score;
}

// A finger held on the steering button of that side, lifted where it was pressed.
void DriveBot::Steer(int direction) {
  if (direction == steering_) return;
  if (steering_ != 0) engine::SendPointer(engine::PointerPhase::Up, pressedAt_);
  steering_ = 0;
  if (direction == 0) return;
  auto* loop = scene()->FindWithTag(GameMasterLoop::kTag)->GetComponent<GameMasterLoop>();
  if (!CentreOf(direction > 0 ? loop->turnRightButton : loop->turnLeftButton, pressedAt_)) return;
  engine::SendPointer(engine::PointerPhase::Down, pressedAt_);
  steering_ = direction;
}

}  // namespace demo
