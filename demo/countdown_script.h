#pragma once
// The 3-2-1 before a run: "3" for the first second, then "2", then "1"; after the third second the
// text goes and the run starts.
#include "engine/core/component.h"

namespace engine {
class Text;
}

namespace demo {

class GameMasterLoop;

class CountdownScript : public engine::Component {
 public:
  int countDown = 3;
  bool startCountingDown = false;
  engine::Text* countDownText = nullptr;
  float startTime = 0;
  GameMasterLoop* gameMasterLoop = nullptr;
  int oldSeconds = 0;

  void startCounting();

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace demo
