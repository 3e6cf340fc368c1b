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
#include "engine/render/drawable.h"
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
  // Raw pointers into the loaded scene. After a request some of them name destroyed objects, so
  // the test reads only the journal and the scene from then on.
  SceneObject *p, *c, *g, *other;
  Recorder *pr, *p2, *cr, *gr;
};

struct DestroyCase {
  const char* name;
  // Runs between two frames, after everything has started. It may destroy things at once or plant
  // an onDestroy hook that asks for more during the teardown.
  std::function<void(Tree&)> request;
  std::vector<const char*> destroyed;  // recorder ids torn down, each exactly once
  // Counts objects, not components. Four are made: losing p takes c and g with it and leaves 1,
  // losing c takes g and leaves 2, and losing components alone leaves all 4.
  int objectsLeft;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of the
// struct's raw bytes.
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
  // Lets the tree wake and start before anything is destroyed, so the request meets components
  // that are fully in play.
  HeadlessPlatform::Step(1);
  // Drops the start-up entries, so the counts below cover only what the request caused.
  journal.clear();
  GetParam().request(t);
  // The frame carries out the requested destroys, along with whatever the hooks ask for while they
  // run.
  HeadlessPlatform::Step(1);
  for (const char* id : {"p", "p2", "c", "g"}) {
    // The ids are C strings, so one side is turned into std::string to compare the text and not
    // the pointers.
    bool expected = std::find_if(GetParam().destroyed.begin(), GetParam().destroyed.end(),
                                 [&](const char* d) { return std::string(d) == id; }) != GetParam().destroyed.end();
    // Zero is checked as strictly as one: a recorder missing from the case's list must not have
    // been touched at all.
    EXPECT_EQ(JournalCount(std::string(id) + ".OnDestroy"), expected ? 1 : 0) << id;
    EXPECT_EQ(JournalCount(std::string(id) + ".OnDisable"), expected ? 1 : 0) << id;
  }
  EXPECT_EQ(t.scene->objectCount(), GetParam().objectsLeft);
  HeadlessPlatform::Step(2);  // and nothing stale is left to trip over
}

INSTANTIATE_TEST_SUITE_P(Requests, DestroyOrder,
                         ::testing::Values(DestroyCase{"ParentThenChild",
                                                       [](Tree& t) {
                                                         // The second request names an object that already
                                                         // goes with its parent, so c is reached twice but
                                                         // may be torn down only once.
                                                         t.scene->Destroy(t.p);
                                                         t.scene->Destroy(t.c);
                                                       },
                                                       {"p", "p2", "c", "g"},
                                                       1},
                                           DestroyCase{"ChildThenParent",
                                                       [](Tree& t) {
                                                         // The narrower request comes first, so c and g are
                                                         // already due to go when p's subtree takes them in
                                                         // again.
                                                         t.scene->Destroy(t.c);
                                                         t.scene->Destroy(t.p);
                                                       },
                                                       {"p", "p2", "c", "g"},
                                                       1},
                                           DestroyCase{"GrandchildThenRootThenRootAgain",
                                                       [](Tree& t) {
                                                         // Mixes both kinds of overlap: g is asked for by
                                                         // itself and again through p, and p is asked for
                                                         // twice.
                                                         t.scene->Destroy(t.g);
                                                         t.scene->Destroy(t.p);
                                                         t.scene->Destroy(t.p);
                                                       },
                                                       {"p", "p2", "c", "g"},
                                                       1},
                                           DestroyCase{"ComponentThenItsObject",
                                                       [](Tree& t) {
                                                         // First the recorder alone, then the object that
                                                         // owns it. The object's teardown must pass over the
                                                         // recorder already asked for, yet still take the
                                                         // body and the child g. That leaves p and other.
                                                         t.scene->Destroy(t.cr);
                                                         t.scene->Destroy(t.c);
                                                       },
                                                       {"c", "g"},
                                                       2},
                                           DestroyCase{"OnDestroyDestroysASiblingComponent",
                                                       [](Tree& t) {
                                                         // The hook runs while p itself is being torn down,
                                                         // and p2 sits on the same object, so the request
                                                         // hits a component that is due to go anyway.
                                                         t.pr->onDestroy = [&t] { t.scene->Destroy(t.p2); };
                                                         t.scene->Destroy(t.p);
                                                       },
                                                       {"p", "p2", "c", "g"},
                                                       1},
                                           DestroyCase{"DestroyedComponentDestroysItsSibling",
                                                       [](Tree& t) {
                                                         // Only pr is asked for, and p2 goes solely because
                                                         // of the hook. No object is destroyed, so all four
                                                         // remain and c and g stay untouched.
                                                         t.pr->onDestroy = [&t] { t.scene->Destroy(t.p2); };
                                                         t.scene->Destroy(t.pr);
                                                       },
                                                       {"p", "p2"},
                                                       4},
                                           DestroyCase{"ChildOnDestroyDestroysItsParent",
                                                       [](Tree& t) {
                                                         // The request climbs the tree: while c is going, its
                                                         // hook asks for the parent p. That subtree contains
                                                         // c itself, which must not be torn down a second
                                                         // time.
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
  // Returns the root that Instantiate is given. The existing object is passed in so that a case
  // can build onto something the template did not make.
  std::function<SceneObject*(Scene&, SceneObject* existing)> build;
  // Recorder ids that must each have woken, been enabled and started exactly once after one frame.
  std::vector<const char*> woken;
};

void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }

class TemplateWake : public SceneTeardown, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateWake, EverythingTheTemplateBuiltWakesAndStarts) {
  SceneObject* existing = nullptr;
  // Made during the load, before the template runs, so it is no part of what the template creates.
  Scene& s = Load([&](Scene& s) { existing = s.CreateObject("existing"); });
  // Wraps the case's builder in the one-argument form a template has, with the existing object
  // supplied by capture.
  engine::Template tpl = [&](Scene& s) { return GetParam().build(s, existing); };
  s.Instantiate(tpl);
  // Start belongs to a frame, so one step is needed before all three hooks can be counted.
  HeadlessPlatform::Step(1);
  for (const char* id : GetParam().woken)
    for (const char* hook : {".Awake", ".OnEnable", ".Start"})
      EXPECT_EQ(JournalCount(std::string(id) + hook), 1) << id << hook;
  // Only the SecondRoot case builds this recorder. In the other cases the count is zero in any
  // event.
  EXPECT_EQ(JournalCount("asleep.Awake"), 0) << "an inactive object wakes when it is switched on";
}

INSTANTIATE_TEST_SUITE_P(
    Builds, TemplateWake,
    ::testing::Values(TemplateCase{"SecondRoot",
                                   [](Scene& s, SceneObject*) {
                                     SceneObject* root = s.CreateObject("root");
                                     root->AddComponent<Recorder>("root");
                                     // Stands beside the returned root and not under it, so waking
                                     // only the returned root's tree would miss it.
                                     s.CreateObject("second")->AddComponent<Recorder>("second");
                                     SceneObject* asleep = s.CreateObject("asleep");
                                     // Switched off before the recorder is added, so the component
                                     // joins an object that is already inactive.
                                     asleep->SetActive(false);
                                     asleep->AddComponent<Recorder>("asleep");
                                     return root;
                                   },
                                   {"root", "second"}},
                      TemplateCase{"ComponentOnAnExistingObject",
                                   [](Scene& s, SceneObject* existing) {
                                     // This object is neither returned nor new; only the component
                                     // on it is. Waking new objects alone would leave this
                                     // recorder asleep.
                                     existing->AddComponent<Recorder>("added");
                                     SceneObject* root = s.CreateObject("root");
                                     root->AddComponent<Recorder>("root");
                                     return root;
                                   },
                                   {"root", "added"}},
                      TemplateCase{"NestedTemplateBesideTheRoot",
                                   [](Scene& s, SceneObject*) {
                                     SceneObject* root = s.CreateObject("root");
                                     // The nested call runs while the outer template is still
                                     // building, and its result is not attached to root. The inner
                                     // tree must still wake once, not once for each of the two
                                     // calls. The outer root carries no recorder, so the list
                                     // names only the inner ids.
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
  // Ends the loaded scene in one of three ways. By the time it returns, the hooks of every object
  // must have run.
  std::function<void()> unload;
};

void PrintTo(const UnloadCase& c, std::ostream* os) { *os << c.name; }

class SceneUnload : public SceneTeardown, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(SceneUnload, RunsOnDisableAndOnDestroyOnceForEveryObject) {
  // Asks for the next scene from inside Update, so the old scene has to end while its own update
  // is under way.
  struct Switcher : engine::Component {
    void Update() override { Engine::Instance().LoadScene(12); }
  };
  Engine::Instance().RegisterScene(12, "Next", [](Scene& s) { s.CreateObject("next"); });
  Scene* seenByHook = nullptr;
  Load([&](Scene& s) {
    SceneObject* p = s.CreateObject("p");
    // p's hook notes which scene is active during the teardown and then makes an object there, so
    // the unload has to cope with its object list growing as it works.
    p->AddComponent<Recorder>("p")->onDestroy = [&] {
      seenByHook = Engine::Instance().activeScene();
      // A singleton asked for on the way out is made in the dying scene and goes with it.
      seenByHook->CreateObject("late")->AddComponent<Recorder>("late");
    };
    s.CreateObject("c", p)->AddComponent<Recorder>("c");
    SceneObject* off = s.CreateObject("off");
    off->AddComponent<Recorder>("off");
    // Starts disabled, so the warm-up step below does not change the scene. Only the
    // LoadSceneFromAnUpdate case enables it.
    s.CreateObject("switcher")->AddComponent<Switcher>()->SetEnabled(false);
  });
  Scene* first = Engine::Instance().activeScene();
  // Switched off after the load, so its recorder has its OnDisable now. The journal is cleared
  // later, which is why the unload must add OnDestroy but no second OnDisable.
  first->Find("off")->SetActive(false);
  HeadlessPlatform::Step(1);
  journal.clear();
  GetParam().unload();
  // Only the addresses are compared. Nothing reads through first once the unload has run.
  EXPECT_EQ(seenByHook, first) << "hooks run while the old scene is still the active one";
  // The object made by the hook is held to the same count as the others: it must have been enabled
  // and then fully torn down.
  for (const char* id : {"p", "c", "late"}) {
    EXPECT_EQ(JournalCount(std::string(id) + ".OnDisable"), 1) << id;
    EXPECT_EQ(JournalCount(std::string(id) + ".OnDestroy"), 1) << id;
  }
  EXPECT_EQ(JournalCount("off.OnDisable"), 0) << "it was switched off already";
  EXPECT_EQ(JournalCount("off.OnDestroy"), 1);
  // Positions in the journal stand for order in time. An absent entry would give the end position,
  // so this relies on the counts above having found both.
  EXPECT_LT(std::find(journal.begin(), journal.end(), "c.OnDestroy") - journal.begin(),
            std::find(journal.begin(), journal.end(), "p.OnDestroy") - journal.begin())
      << "children go before their parent, as with Destroy";
}

// A drawn component that notes its Update: it sits in the update list and in the draw list.
struct Runner : engine::Drawable {
  std::string id;
  explicit Runner(std::string name) : id(std::move(name)) {}
  // Each entry is one Update, so after a clear and a single step the journal is the update list in
  // running order.
  void Update() override { journal.push_back(id); }
  void Draw(engine::DrawContext&) override {}
};

std::vector<std::string> DrawnIds(Scene& scene) {
  std::vector<std::string> ids;
  // The cast is unchecked and holds because the test using this helper adds no drawn component
  // other than Runner.
  for (const Scene::DrawEntry& e : scene.drawList()) ids.push_back(static_cast<Runner*>(e.component)->id);
  return ids;
}

// Components leaving play in one frame in every way there is (switched off, their object switched
// off, destroyed, their object destroyed), a few of them or most: the rest keep their places in
// the update and draw lists, the switched-off ones come back at the end of the update list in the
// order they come back, one switched off and on again in the frame never left, and the scene's
// own list stays in the order things came (the first one still there is the one found).
class RunListsLeave : public SceneTeardown, public ::testing::WithParamInterface<int> {};

TEST_P(RunListsLeave, TheRestKeepTheirPlacesAndTheReturnedComeLast) {
  constexpr int kCount = 101;  // the last one always stays
  // Indices below this number leave play and the rest stay. The largest value is 100 of 101, so
  // index 100 is there in every run.
  const int leaving = GetParam();
  std::vector<SceneObject*> objects;
  std::vector<Runner*> runners;
  Scene& scene = Load([&](Scene& s) {
    for (int i = 0; i < kCount; ++i) {
      objects.push_back(s.CreateObject("o" + std::to_string(i)));
      // The id is the index as text, so the lists compared below can be read back to the loop that
      // made them.
      runners.push_back(objects.back()->AddComponent<Runner>(std::to_string(i)));
    }
  });
  HeadlessPlatform::Step(1);
  // Taken before anything is destroyed, as the base for the object count at the end.
  const int objectsBefore = scene.objectCount();
  std::vector<std::string> staying, returning;
  std::vector<int> switchedOff;
  for (int i = 0; i < kCount; ++i) {
    if (i >= leaving) {
      staying.push_back(runners[i]->id);
      continue;
    }
    // The index picks the way out, so the four ways are interleaved and the gaps in the lists lie
    // side by side. With 24 leaving, each way is used six times.
    switch (i % 4) {
      case 0:
        // Removes the component but leaves its object in the scene, so this does not lower the
        // object count.
        scene.Destroy(runners[i]);
        break;
      case 1:
        runners[i]->SetEnabled(false);
        // Only the two reversible ways are remembered here; what was destroyed cannot come back.
        switchedOff.push_back(i);
        break;
      case 2:
        // Takes the object and its runner together, and is the only way out that lowers the object
        // count.
        scene.Destroy(objects[i]);
        break;
      case 3:
        objects[i]->SetActive(false);
        switchedOff.push_back(i);
        break;
    }
  }
  // Removal and return fall within one frame. Were the removal acted on at once, this runner would
  // be added again and lose its place, which the later comparison with the returned ones would
  // show.
  runners[kCount - 1]->SetEnabled(false);
  runners[kCount - 1]->SetEnabled(true);  // back at once: keeps its place
  journal.clear();
  HeadlessPlatform::Step(1);
  // Compares order as well as content, so filling a gap with the last entry would fail here.
  EXPECT_EQ(journal, staying);
  EXPECT_EQ(DrawnIds(scene), staying);
  // A disabled component still counts as found, provided its object is active, so the result need
  // not be one that updates.
  Runner* first = scene.FindObjectOfType<Runner>();
  ASSERT_NE(first, nullptr);
  // Index 0 was destroyed, so the search moves on to 1. With 1 leaving, index 1 never left; with 3
  // or more, it is only disabled and its object is still active. The answer is 1 for each value
  // used here.
  int firstFound = 0;  // the first neither destroyed nor on a switched-off object
  while (firstFound < leaving && firstFound % 4 != 1) ++firstFound;
  EXPECT_EQ(first->id, runners[firstFound]->id) << "the scene's list lost its order";

  // Back in reverse; new ones made after, on the memory the destroyed left.
  for (auto at = switchedOff.rbegin(); at != switchedOff.rend(); ++at) {
    // With 24 leaving, the switched-off indices are 1, 3, 5 up to 23, so they return as 23, 21
    // down to 1.
    const int i = *at;
    if (i % 4 == 1)
      runners[i]->SetEnabled(true);
    else
      objects[i]->SetActive(true);
    // Recorded in the order of return, which is the order the end of the update list must show.
    returning.push_back(runners[i]->id);
  }
  // These come after the returned ones and so must update last of all.
  for (int i = 0; i < 3; ++i)
    returning.push_back(scene.CreateObject("new")->AddComponent<Runner>("new" + std::to_string(i))->id);
  journal.clear();
  HeadlessPlatform::Step(1);
  // The expected update order is those that never left, then the returned, then the new.
  std::vector<std::string> all = staying;
  all.insert(all.end(), returning.begin(), returning.end());
  EXPECT_EQ(journal, all);
  std::vector<std::string> drawn = DrawnIds(scene), expectedDrawn = all;
  // Both sides are sorted because this check concerns membership and duplicates, not where a
  // returned component lands in the draw list.
  std::sort(drawn.begin(), drawn.end());
  std::sort(expectedDrawn.begin(), expectedDrawn.end());
  EXPECT_EQ(drawn, expectedDrawn) << "every live one is drawn, once";
  // Whole objects go only at indices with remainder 2, and (leaving + 1) / 4 counts those: none
  // for 1, one for 3, six for 24 and twenty-five for 100. The last 3 are the new objects.
  EXPECT_EQ(scene.objectCount(), objectsBefore - (leaving + 1) / 4 + 3) << "destroyed objects are gone, the rest stay";
}

// The sizes run from a single departure to nearly all, so removal is tried both with few gaps and
// with almost nothing left.
INSTANTIATE_TEST_SUITE_P(HowMany, RunListsLeave, ::testing::Values(1, 3, 24, 100),
                         [](const auto& info) { return std::to_string(info.param) + "Leaving"; });

INSTANTIATE_TEST_SUITE_P(Ways, SceneUnload,
                         ::testing::Values(UnloadCase{"LoadSceneBetweenFrames",
                                                      [] { Engine::Instance().LoadScene(12); }},
                                           UnloadCase{"LoadSceneFromAnUpdate",
                                                      [] {
                                                        // Index 0 is the Switcher, the one component the
                                                        // test adds to that object. Enabling it makes the
                                                        // next step call LoadScene from inside Update.
                                                        auto* s = Engine::Instance().activeScene()->Find("switcher");
                                                        s->components()[0]->SetEnabled(true);
                                                        HeadlessPlatform::Step(1);
                                                      }},
                                           UnloadCase{"Shutdown", [] { Engine::Instance().Shutdown(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
