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
#include "tests/engine/core/hook_recorder.h"

namespace {

using engine::Engine;
using engine::HeadlessPlatform;
using engine::Scene;
using engine::SceneObject;

using engine_test::journal;
using engine_test::JournalCount;
using engine_test::Recorder;
using SceneTeardown = engine_test::SceneTest;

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

void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }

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
    EXPECT_EQ(JournalCount(std::string(id) + ".OnDestroy"), expected ? 1 : 0) << id;
    EXPECT_EQ(JournalCount(std::string(id) + ".OnDisable"), expected ? 1 : 0) << id;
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

// What a template builds beside its returned root: a second root, a component on an object that
// was already there, a copy of another template. Everything it built wakes and starts.
struct TemplateCase {
  const char* name;
  std::function<SceneObject*(Scene&, SceneObject* existing)> build;
  std::vector<const char*> woken;
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

class TemplateWake : public SceneTeardown, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateWake, EverythingTheTemplateBuiltWakesAndStarts) {
  SceneObject* existing = nullptr;
  Scene& s = Load([&](Scene& s) { existing = s.CreateObject("existing"); });
  engine::Template tpl = [&](Scene& s) { return GetParam().build(s, existing); };
  s.Instantiate(tpl);
  HeadlessPlatform::Step(1);
  for (const char* id : GetParam().woken)
    for (const char* hook : {".Awake", ".OnEnable", ".Start"})
      EXPECT_EQ(JournalCount(std::string(id) + hook), 1) << id << hook;
  EXPECT_EQ(JournalCount("asleep.Awake"), 0) << "an inactive object wakes when it is switched on";
}

INSTANTIATE_TEST_SUITE_P(
    Builds, TemplateWake,
    ::testing::Values(TemplateCase{"SecondRoot",
                                   [](Scene& s, SceneObject*) {
                                     SceneObject* root = s.CreateObject("root");
                                     root->AddComponent<Recorder>("root");
                                     s.CreateObject("second")->AddComponent<Recorder>("second");
                                     SceneObject* asleep = s.CreateObject("asleep");
                                     asleep->SetActive(false);
                                     asleep->AddComponent<Recorder>("asleep");
                                     return root;
                                   },
                                   {"root", "second"}},
                      TemplateCase{"ComponentOnAnExistingObject",
                                   [](Scene& s, SceneObject* existing) {
                                     existing->AddComponent<Recorder>("added");
                                     SceneObject* root = s.CreateObject("root");
                                     root->AddComponent<Recorder>("root");
                                     return root;
                                   },
                                   {"root", "added"}},
                      TemplateCase{"NestedTemplateBesideTheRoot",
                                   [](Scene& s, SceneObject*) {
                                     SceneObject* root = s.CreateObject("root");
                                     s.Instantiate([](Scene& s) {
                                       SceneObject* inner = s.CreateObject("inner");
                                       inner->AddComponent<Recorder>("inner");
                                       s.CreateObject("innerChild", inner)->AddComponent<Recorder>("innerChild");
                                       return inner;
                                     });
                                     return root;
                                   },
                                   {"inner", "innerChild"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Replacing or closing the scene ends every object the way a destroy does, while hooks can still
// reach the scene; what a hook makes on the way out goes too.
struct UnloadCase {
  const char* name;
  std::function<void()> unload;
};

void PrintTo(const UnloadCase& c, std::ostream* os) { *os << c.name; }

class SceneUnload : public SceneTeardown, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(SceneUnload, RunsOnDisableAndOnDestroyOnceForEveryObject) {
  struct Switcher : engine::Component {
    void Update() override { Engine::Instance().LoadScene(12); }
  };
  Engine::Instance().RegisterScene(12, "Next", [](Scene& s) { s.CreateObject("next"); });
  Scene* seenByHook = nullptr;
  Load([&](Scene& s) {
    SceneObject* p = s.CreateObject("p");
    p->AddComponent<Recorder>("p")->onDestroy = [&] {
      seenByHook = Engine::Instance().activeScene();
      // A singleton asked for on the way out is made in the dying scene and goes with it.
      seenByHook->CreateObject("late")->AddComponent<Recorder>("late");
    };
    s.CreateObject("c", p)->AddComponent<Recorder>("c");
    SceneObject* off = s.CreateObject("off");
    off->AddComponent<Recorder>("off");
    s.CreateObject("switcher")->AddComponent<Switcher>()->SetEnabled(false);
  });
  Scene* first = Engine::Instance().activeScene();
  first->Find("off")->SetActive(false);
  HeadlessPlatform::Step(1);
  journal.clear();
  GetParam().unload();
  EXPECT_EQ(seenByHook, first) << "hooks run while the old scene is still the active one";
  for (const char* id : {"p", "c", "late"}) {
    EXPECT_EQ(JournalCount(std::string(id) + ".OnDisable"), 1) << id;
    EXPECT_EQ(JournalCount(std::string(id) + ".OnDestroy"), 1) << id;
  }
  EXPECT_EQ(JournalCount("off.OnDisable"), 0) << "it was switched off already";
  EXPECT_EQ(JournalCount("off.OnDestroy"), 1);
  EXPECT_LT(std::find(journal.begin(), journal.end(), "c.OnDestroy") - journal.begin(),
            std::find(journal.begin(), journal.end(), "p.OnDestroy") - journal.begin())
      << "children go before their parent, as with Destroy";
}

INSTANTIATE_TEST_SUITE_P(Ways, SceneUnload,
                         ::testing::Values(UnloadCase{"LoadSceneBetweenFrames",
                                                      [] { Engine::Instance().LoadScene(12); }},
                                           UnloadCase{"LoadSceneFromAnUpdate",
                                                      [] {
                                                        auto* s = Engine::Instance().activeScene()->Find("switcher");
                                                        s->components()[0]->SetEnabled(true);
                                                        HeadlessPlatform::Step(1);
                                                      }},
                                           UnloadCase{"Shutdown", [] { Engine::Instance().Shutdown(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
