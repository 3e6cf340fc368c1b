// The scene's teardown and wake-up rules, whatever order the requests come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/platform/headless_platform.h"

namespace {

using engine::Engine;
using engine::HeadlessPlatform;
using engine::Scene;
using engine::SceneObject;

std::vector<std::string> journal;

long Count(const std::string& entry) { return std::count(journal.begin(), journal.end(), entry); }

// Notes its teardown hooks; `onDestroy` lets a case make more requests from inside one.
struct Recorder : engine::Component {
  std::string id;
  std::function<void()> onDestroy;
  explicit Recorder(std::string name) : id(std::move(name)) {}
  void Awake() override { journal.push_back(id + ".Awake"); }
  void OnEnable() override { journal.push_back(id + ".OnEnable"); }
  void Start() override { journal.push_back(id + ".Start"); }
  void OnDisable() override { journal.push_back(id + ".OnDisable"); }
  void OnDestroy() override {
    journal.push_back(id + ".OnDestroy");
    if (onDestroy) onDestroy();
  }
};

class SceneTeardown : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  void TearDown() override { Engine::Instance().Shutdown(); }
  Scene& Load(std::function<void(Scene&)> build) {
    Engine::Instance().RegisterScene(11, "SceneTeardown", std::move(build));
    Engine::Instance().LoadScene(11);
    return *Engine::Instance().activeScene();
  }
};

// p (recorders "p" and "p2") → c (recorder "c", a body) → g (recorder "g"); "other" stands beside.
struct Tree {
  Scene* scene;
  SceneObject *p, *c, *g, *other;
  Recorder *pr, *p2, *cr, *gr;
};

struct DestroyCase {
  const char* name;
  std::function<void(Tree&)> request;
  std::vector<const char*> destroyed;  // recorder ids torn down, each exactly once
  int objectsLeft;
};

class DestroyOrder : public SceneTeardown, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyOrder, EveryComponentIsTornDownExactlyOnce) {
  Tree t{};
  Load([&](Scene& s) {
    t.scene = &s;
    t.p = s.CreateObject("p");
    t.c = s.CreateObject("c", t.p);
    t.g = s.CreateObject("g", t.c);
    t.other = s.CreateObject("other");
    t.pr = t.p->AddComponent<Recorder>("p");
    t.p2 = t.p->AddComponent<Recorder>("p2");
    t.cr = t.c->AddComponent<Recorder>("c");
    t.c->AddComponent<engine::Rigidbody2D>();
    t.gr = t.g->AddComponent<Recorder>("g");
  });
  HeadlessPlatform::Step(1);
  journal.clear();
  GetParam().request(t);
  HeadlessPlatform::Step(1);
  for (const char* id : {"p", "p2", "c", "g"}) {
    bool expected = std::find_if(GetParam().destroyed.begin(), GetParam().destroyed.end(),
                                 [&](const char* d) { return std::string(d) == id; }) != GetParam().destroyed.end();
    EXPECT_EQ(Count(std::string(id) + ".OnDestroy"), expected ? 1 : 0) << id;
    EXPECT_EQ(Count(std::string(id) + ".OnDisable"), expected ? 1 : 0) << id;
  }
  EXPECT_EQ(t.scene->objectCount(), GetParam().objectsLeft);
  HeadlessPlatform::Step(2);  // and nothing stale is left to trip over
}

INSTANTIATE_TEST_SUITE_P(Requests, DestroyOrder,
                         ::testing::Values(DestroyCase{"ParentThenChild",
                                                       [](Tree& t) {
                                                         t.scene->Destroy(t.p);
                                                         t.scene->Destroy(t.c);
                                                       },
                                                       {"p", "p2", "c", "g"},
                                                       1},
                                           DestroyCase{"ChildThenParent",
                                                       [](Tree& t) {
                                                         t.scene->Destroy(t.c);
                                                         t.scene->Destroy(t.p);
                                                       },
                                                       {"p", "p2", "c", "g"},
                                                       1},
                                           DestroyCase{"GrandchildThenRootThenRootAgain",
                                                       [](Tree& t) {
                                                         t.scene->Destroy(t.g);
                                                         t.scene->Destroy(t.p);
                                                         t.scene->Destroy(t.p);
                                                       },
                                                       {"p", "p2", "c", "g"},
                                                       1},
                                           DestroyCase{"ComponentThenItsObject",
                                                       [](Tree& t) {
                                                         t.scene->Destroy(t.cr);
                                                         t.scene->Destroy(t.c);
                                                       },
                                                       {"c", "g"},
                                                       2},
                                           DestroyCase{"OnDestroyDestroysASiblingComponent",
                                                       [](Tree& t) {
                                                         t.pr->onDestroy = [&t] { t.scene->Destroy(t.p2); };
                                                         t.scene->Destroy(t.p);
                                                       },
                                                       {"p", "p2", "c", "g"},
                                                       1},
                                           DestroyCase{"DestroyedComponentDestroysItsSibling",
                                                       [](Tree& t) {
                                                         t.pr->onDestroy = [&t] { t.scene->Destroy(t.p2); };
                                                         t.scene->Destroy(t.pr);
                                                       },
                                                       {"p", "p2"},
                                                       4},
                                           DestroyCase{"ChildOnDestroyDestroysItsParent",
                                                       [](Tree& t) {
                                                         t.cr->onDestroy = [&t] { t.scene->Destroy(t.p); };
                                                         t.scene->Destroy(t.c);
                                                       },
                                                       {"p", "p2", "c", "g"},
                                                       1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
