#include "demo/drive_bot.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "demo/demo_button.h"
#include "demo/drive_report.h"
#include "demo/game_master_loop.h"
#include "demo/main_menu_script.h"
#include "demo/player_pref_handler.h"
#include "demo/simple_car_controller.h"
#include "demo/town_layout.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"

namespace demo {

using engine::Vec3;

namespace {

float Yaw(Vec3 v) { return std::atan2(v.x, v.z) * engine::kRad2Deg; }

float WrapDegrees(float a) {
  a = std::fmod(a + 180.f, 360.f);
  return (a < 0 ? a + 360.f : a) - 180.f;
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
  if (!report) return;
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
  if (menuStep_++ == 0) {
    menu->playButton->Click();
    return;
  }
  const int car = engine::Random::Range(1, 3);
  (car == 1 ? menu->car1Button : menu->car2Button)->Click();
}

void DriveBot::InTown(GameMasterLoop& loop) {
  if (loop.gameOver) {
    if (!report->runOver) {
      report->runOver = true;
      report->secondsSurvived = engine::Time::time() - loop.startTime;
      report->ended = "crashed into " + (loop.carController ? loop.carController->crashedInto() : std::string("?"));
      Steer(0);
    }
    idle_ += engine::Time::deltaTime();
    if (idle_ < quitAfterCrash) return;
    if (endSession)
      endSession();
    else
      engine::HeadlessPlatform::Quit();
    return;
  }
  report->car = PlayerPrefHandler::getSelectedCar();
  if (!loop.gameStarted || !loop.carController) return;
  report->secondsSurvived = engine::Time::time() - loop.startTime;
  report->ended = "frame limit";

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
  const float error = WrapDegrees(Yaw(to) - Yaw(heading));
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
                  double(report->secondsSurvived), double(p.x), double(p.z), double(loop.carController->mySpeed),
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

void DriveBot::Steer(int direction) {
  if (direction == steering_) return;
  auto* loop = scene()->FindWithTag(GameMasterLoop::kTag)->GetComponent<GameMasterLoop>();
  DemoButton* buttons[2] = {loop->turnLeftButton, loop->turnRightButton};
  if (steering_ != 0) buttons[steering_ > 0]->PointerUp();
  steering_ = direction;
  if (direction != 0) buttons[direction > 0]->PointerDown();
}

}  // namespace demo
