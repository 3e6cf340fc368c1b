/*
 * Start looks up the loop and begins the count; FixedUpdate then picks the text from the time
 * elapsed, until it starts the game and clears its own flag.
 */
#include "demo/countdown_script.h"

#include "demo/game_master_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace demo {

void CountdownScript::Start() {
  if (engine::SceneObject* loop = scene()->FindWithTag(GameMasterLoop::kTag))
    gameMasterLoop = loop->GetComponent<GameMasterLoop>();
  startCounting();
}

void CountdownScript::startCounting() {
  if (countDownText) countDownText->SetText("3");
  startTime = engine::Time::time();
  countDown = 3;
  oldSeconds = 0;
  startCountingDown = true;
}

void CountdownScript::FixedUpdate() {
  if (!startCountingDown) return;
  // Whole seconds, rounded down: 0.9 s gives 0 and leaves "3" showing, 2.9 s gives 2, and 3.0 s is
  // the first to end the count.
  const int s = int(engine::Time::time() - startTime) % 60;
  if (s > 2) {
    startCountingDown = false;
    if (gameMasterLoop) gameMasterLoop->startGame();
    if (countDownText) countDownText->gameObject()->SetActive(false);
  }
  oldSeconds = s;
  if (!countDownText) return;
  if (s == 1) countDownText->SetText("2");
  if (s == 2) countDownText->SetText("1");
}

}  // namespace demo
