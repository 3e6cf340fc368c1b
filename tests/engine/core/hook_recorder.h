#pragma once
// The engine tests' recording component: every hook it gets is appended to one journal, so a test
// steps the scene and compares the journal with the order it expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine_test {

inline std::vector<std::string> journal;

inline long JournalCount(const std::string& entry) { return std::count(journal.begin(), journal.end(), entry); }

struct Recorder : engine::Component {
  std::string id;
  std::function<void()> onDestroy;  // lets a test make more requests from inside the hook
  explicit Recorder(std::string name = "r") : id(std::move(name)) {}
  void Note(const char* hook) { journal.push_back(id + "." + hook); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy();
  }
};

// Loads a scene built by the test as the active one, and unloads it afterwards.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  void TearDown() override { engine::Engine::Instance().Shutdown(); }
  engine::Scene& Load(std::function<void(engine::Scene&)> build) {
    engine::Engine::Instance().RegisterScene(10, "EngineTest", std::move(build));
    engine::Engine::Instance().LoadScene(10);
    return *engine::Engine::Instance().activeScene();
  }
};

}  // namespace engine_test
