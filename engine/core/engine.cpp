#include "engine/core/engine.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/write_behind.h"

namespace engine {

Engine& Engine::Instance() {
  static Engine engine;
  return engine;
}

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
  for (Entry& e : scenes_)
    if (e.index == buildIndex) {
      e = {buildIndex, std::move(name), std::move(build)};
      return;
    }
  scenes_.push_back({buildIndex, std::move(name), std::move(build)});
}

void Engine::LoadScene(int buildIndex) {
  if (inFrame_)
    pendingLoad_ = buildIndex;
  else
    SwitchScene(buildIndex);
}

void Engine::SwitchScene(int buildIndex) {
  for (Entry& e : scenes_) {
    if (e.index != buildIndex) continue;
    if (scene_) scene_->Unload();  // its hooks still find it as the active scene
    scene_.reset();
    scene_ = std::make_unique<Scene>(e.name);
    activeIndex_ = buildIndex;
    fixedAccumulator_ = 0;
    scene_->Build(e.build);
    return;
  }
  Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded");
}

void Engine::Frame(double realSeconds) {
  inFrame_ = true;
  Time::BeginFrame(realSeconds);
  if (onInput) onInput();
  if (afterInput) afterInput();
  if (Scene* s = scene_.get()) {
    s->RunStarts();
    // Every step the frame's game time holds: deltaTime is clamped (0.333 s), which is what
    // bounds the work, so physics time never falls behind game time.
    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    while (fixedAccumulator_ + 1e-9 >= step) {
      fixedAccumulator_ -= step;
      Time::SetInFixedStep(true);
      s->RunPhase(FramePhase::BeforeFixedStep);
      s->RunFixedUpdate();
      s->RunPhase(FramePhase::PhysicsStep);
      Time::SetInFixedStep(false);
    }
    s->RunStarts();
    s->RunUpdate();
    s->routines().ResumeDue();
    s->RunPhase(FramePhase::AfterRoutines);
    s->RunLateUpdate();
    s->RunPhase(FramePhase::Render);
    if (onRender) onRender();
    s->routines().ResumeEndOfFrame();
    s->RunPhase(FramePhase::EndOfFrame);
    s->FlushDestroys();
  }
  if (afterFrame) afterFrame(realSeconds);
  inFrame_ = false;
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    pendingLoad_ = -1;
    SwitchScene(index);
  }
  // Taken first: an action may ask for another, which then waits for the next frame's end.
  std::vector<std::function<void()>> actions = std::move(afterThisFrame_);
  afterThisFrame_.clear();
  for (auto& action : actions) action();
}

void Engine::AfterThisFrame(std::function<void()> action) { afterThisFrame_.push_back(std::move(action)); }

void Engine::Shutdown() {
  quitRequested_ = false;
  if (scene_) scene_->Unload();
  Application::DataWriter().Flush();  // whatever the scene saved is on the disk
  scene_.reset();
  activeIndex_ = -1;
  pendingLoad_ = -1;
  fixedAccumulator_ = 0;
  afterThisFrame_.clear();
  Time::Reset();
}

}  // namespace engine
