#pragma once
// The frame loop and the scene list. One frame:
//   input → fixed steps (each 0.02 s of scaled time: FixedUpdate, physics step, contacts)
//   → Update → due routines → tweens and other after-routine systems → LateUpdate → render
//   → end-of-frame routines → deferred destroys → a requested scene load.
// The platform drives it one frame at a time; headless, every frame is exactly 1/60 s.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class Engine {
 public:
  static Engine& Instance();

  using SceneBuilder = std::function<void(Scene&)>;
  void RegisterScene(int buildIndex, std::string name, SceneBuilder build);
  // Replaces the active scene. Inside a frame the switch happens at the end of it.
  void LoadScene(int buildIndex);
  int activeSceneIndex() const { return activeIndex_; }
  Scene* activeScene() { return scene_.get(); }

  void Frame(double realSeconds);
  // The game asks for the session to end (an attempt is over); every platform stops after the frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Destroys the active scene and resets time; registered scenes stay.
  void Shutdown();
  // Runs ACTION once the frame under way has ended, its scene load included (between frames: once
  // the next one has). For what must not happen inside a frame or a widget's callback: a scene
  // ending, with the data folder it saves to.
  void AfterThisFrame(std::function<void()> action);

  // Called at the start of every frame, before the fixed steps (the platform's input poll).
  std::function<void()> onInput;
  // Called once a frame after LateUpdate and the scene's render systems (the window draws here).
  std::function<void()> onRender;
  // The input seam's hooks (recording or playing back a session): after the input poll, and at
  // the very end of the frame with its real time.
  std::function<void()> afterInput;
  std::function<void(double)> afterFrame;

 private:
  void SwitchScene(int buildIndex);

  struct Entry {
    int index;
    std::string name;
    SceneBuilder build;
  };
  std::vector<Entry> scenes_;
  std::unique_ptr<Scene> scene_;
  int activeIndex_ = -1;
  int pendingLoad_ = -1;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  double fixedAccumulator_ = 0;
  std::vector<std::function<void()>> afterThisFrame_;
};

// The loading facade the game calls.
struct SceneManager {
  static void LoadScene(int buildIndex) { Engine::Instance().LoadScene(buildIndex); }
};

}  // namespace engine
