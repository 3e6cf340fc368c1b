// The lifecycle and frame order components rely on, recorded by a component that logs every hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/headless_platform.h"
#include "tests/engine/core/hook_recorder.h"

namespace {

using engine::Engine;
using engine::HeadlessPlatform;
using engine::Scene;
using engine::SceneObject;

using engine_test::journal;
using engine_test::Recorder;
using Lifecycle = engine_test::SceneTest;

// Tests build a scene inside the callback given to Load, keep raw pointers to what they need, then
// step the headless platform and check the result. When Load returns, active objects have already
// logged Awake and OnEnable, while Start waits for the first frame. The journal is one global
// list, so the order tests clear it between phases to make each comparison cover a single phase.
// The engine instance and the time scale outlive a test as well: the fixture shuts the engine
// down, and a test that changes the scale puts it back itself.
TEST_F(Lifecycle, FirstFrameRunsHooksInOrder) {
  Load([](Scene& s) { s.CreateObject("a")->AddComponent<Recorder>(); });
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  journal.clear();
  HeadlessPlatform::Step(1);  // 1/60 s: no fixed step yet (0.02 s)
  EXPECT_EQ(journal, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
  journal.clear();
  HeadlessPlatform::Step(1);  // 2/60 s > 0.02 s: one fixed step before Update
  EXPECT_EQ(journal, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, ActivationChangesRunEnableAndDisableDownTheTree) {
  SceneObject *parent = nullptr, *child = nullptr, *offChild = nullptr;
  Load([&](Scene& s) {
    parent = s.CreateObject("p");
    child = s.CreateObject("c", parent);
    offChild = s.CreateObject("off", parent);
    // Both objects are switched off before any component is added, so the recorders join inactive
    // objects and their Awake has to wait for activation.
    offChild->SetActive(false);
    parent->SetActive(false);
    parent->AddComponent<Recorder>("p");
    child->AddComponent<Recorder>("c");
    offChild->AddComponent<Recorder>("off");
  });
  EXPECT_TRUE(journal.empty()) << "nothing wakes while inactive";
  // Activation goes parent first and finishes Awake and OnEnable on one object before it descends.
  // The "off" child stays silent because its own flag is still false, whatever its parent does.
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  EXPECT_FALSE(offChild->activeInHierarchy());
  journal.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}))
      << "Awake runs once";
}

TEST_F(Lifecycle, InactiveObjectsGetNoUpdatesAndDisabledComponentsNeither) {
  SceneObject* a = nullptr;
  Recorder* b = nullptr;
  Load([&](Scene& s) {
    a = s.CreateObject("a");
    a->AddComponent<Recorder>("a");
    b = s.CreateObject("b")->AddComponent<Recorder>("b");
  });
  a->SetActive(false);
  b->SetEnabled(false);
  journal.clear();
  HeadlessPlatform::Step(3);
  EXPECT_EQ(journal, (std::vector<std::string>{})) << "b was disabled before its Start";
  b->SetEnabled(true);
  HeadlessPlatform::Step(1);
  // Start was held back while b was disabled and comes before its first FixedUpdate. This is the
  // fourth frame: game time goes from 3/60 = 0.05 s to 4/60 = 0.067 s and crosses 0.06 s, so
  // exactly one fixed step is due.
  EXPECT_EQ(journal, (std::vector<std::string>{"b.OnEnable", "b.Start", "b.FixedUpdate", "b.Update", "b.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHarmlessTwice) {
  struct Killer : engine::Component {
    SceneObject* victim = nullptr;
    void Update() override {
      scene()->Destroy(victim);
      scene()->Destroy(victim);
      // A destroyed object still gives up its components until the frame ends. A component
      // destroyed on its own is skipped by GetComponent at once, as the last test checks.
      journal.push_back(victim->GetComponent<Recorder>() ? "victim still there" : "victim gone");
    }
  };
  SceneObject* victim = nullptr;
  Killer* killer = nullptr;
  Load([&](Scene& s) {
    // The killer is created before the victim, so its Update comes first and can mark the victim
    // before the victim's own Update is due.
    killer = s.CreateObject("killer")->AddComponent<Killer>();
    victim = s.CreateObject("victim");
    victim->AddComponent<Recorder>("v");
    killer->victim = victim;
  });
  journal.clear();
  HeadlessPlatform::Step(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"v.Start", "victim still there", "v.OnDisable", "v.OnDestroy"}))
      << "the victim's Update is skipped once it is marked, and it is torn down at the end of the frame";
  EXPECT_EQ(Engine::Instance().activeScene()->Find("victim"), nullptr);
  // The victim is torn down by now, so the killer must stop updating before more frames run, or it
  // would use its old pointer again.
  killer->SetEnabled(false);
  HeadlessPlatform::Step(2);
}

TEST_F(Lifecycle, TemplateFieldsAreSetBeforeAwakeAndEachCopyIsIndependent) {
  struct Configured : engine::Component {
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  engine::Template tpl = [](Scene& s) {
    SceneObject* root = s.CreateObject("Car");
    // The field is set after AddComponent returns, so Awake can see 7 only if it is held back
    // until the template has finished. An early Awake would record 0, and none at all would leave
    // -1.
    root->AddComponent<Configured>()->value = 7;
    s.CreateObject("Shield", root);
    return root;
  };
  SceneObject *a = nullptr, *b = nullptr;
  Load([&](Scene& s) {
    a = s.Instantiate(tpl);
    b = s.Instantiate(tpl, {1, 2, 0}, engine::RotationZ(90));
  });
  EXPECT_EQ(a->GetComponent<Configured>()->seenInAwake, 7);
  EXPECT_NE(a->GetComponent<Configured>(), b->GetComponent<Configured>());
  a->transform()->Find("Shield")->gameObject()->SetActive(false);
  EXPECT_TRUE(b->transform()->Find("Shield")->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(b->transform()->position().y, 2);
  EXPECT_NEAR(engine::AngleZ(b->transform()->rotation()), 90, 1e-3);
}

TEST_F(Lifecycle, TimeScaleZeroStopsFixedStepsAndGameTime) {
  Load([](Scene& s) { s.CreateObject("a")->AddComponent<Recorder>(); });
  HeadlessPlatform::Step(2);
  engine::Time::SetTimeScale(0);
  float before = engine::Time::time();
  journal.clear();
  HeadlessPlatform::Step(10);
  // The scale is restored before the checks, but no frame runs in between, so time() and
  // deltaTime() still describe the last frozen frame.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.FixedUpdate"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.Update"), 10);
  EXPECT_FLOAT_EQ(engine::Time::time(), before);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0);
}

}  // namespace

namespace lookup {
struct Base : engine::Component {};
struct Derived : Base {};
struct Sealed final : engine::Component {};
struct OtherSealed final : engine::Component {};
}  // namespace lookup

// A final type is found by its own stamp, an open one by what it derives from; either skips a
// component on its way out.
TEST_F(Lifecycle, GetComponentFindsAFinalTypeByItsStampAndABaseThroughItsDerived) {
  SceneObject* o = nullptr;
  lookup::Sealed* first = nullptr;
  lookup::Sealed* second = nullptr;
  lookup::Derived* derived = nullptr;
  Load([&](Scene& s) {
    o = s.CreateObject("o");
    derived = o->AddComponent<lookup::Derived>();
    first = o->AddComponent<lookup::Sealed>();
    second = o->AddComponent<lookup::Sealed>();
  });
  EXPECT_EQ(o->GetComponent<lookup::Base>(), derived);
  EXPECT_EQ(o->GetComponent<lookup::Sealed>(), first);
  EXPECT_EQ(o->GetComponent<lookup::OtherSealed>(), nullptr);
  // No frame is stepped after this call, so the next lookup has to pass over the marked component
  // while it is still attached.
  engine::Engine::Instance().activeScene()->Destroy(first);
  EXPECT_EQ(o->GetComponent<lookup::Sealed>(), second);
}
