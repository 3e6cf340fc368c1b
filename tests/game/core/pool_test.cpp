// The object pools: filling, handing out and taking back copies, growth and exhaustion, and the log
// lines every misuse leaves.
#include "game/core/pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/headless_platform.h"
#include "game/core/pool_mgr.h"
#include "game/core/pool_object.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneObject;
using engine::Vec3;

// Notes where its object stood each time it was switched on.
struct Probe : engine::Component {
  // Grows by one entry per activation, so back() is the position at the latest switch-on, whatever
  // happened before it.
  std::vector<Vec3> enabledAt;
  void OnEnable() override { enabledAt.push_back(transform()->position()); }
};

// Returns a recipe, not an object: each call of the lambda builds a new root with its own Probe
// and a "wheel" child, so no two copies share anything. The name is captured by value because the
// lambda is run after this function has returned.
engine::Template Prefab(std::string name) {
  return [name](engine::Scene& s) {
    SceneObject* root = s.CreateObject(name);
    root->AddComponent<Probe>();
    s.CreateObject("wheel", root);
    return root;
  };
}

// Loads a scene whose one object carries the PoolMgr, then leaves it to each test to call Init
// with its own pools. The scene owns mgr, so the pointer is good only until Shutdown. The log
// starts capturing before SetUp, which is why tests that count exact lines clear it first.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registering only stores the builder; mgr stays null until LoadScene runs it.
    engine::Engine::Instance().RegisterScene(
        43, "Pools", [this](engine::Scene& s) { mgr = s.CreateObject("PoolMgr")->AddComponent<PoolMgr>(); });
    engine::Engine::Instance().LoadScene(43);
  }
  void TearDown() override { engine::Engine::Instance().Shutdown(); }

  // The list must be in place before Init reads it. An entry gives name, template, starting size
  // and whether that size is fixed: {"Car", ..., 2, true} makes two copies and refuses a third.
  void Init(std::vector<PoolInfo> pools) {
    mgr->poolInfo = std::move(pools);
    mgr->Init();
    engine::HeadlessPlatform::Step(1);
  }
  // The name must be one that Init made a pool for, as the result of find is used without a check.
  const Pool& PoolNamed(const std::string& name) { return mgr->PoolMap().find(name)->second; }
  // Counts the copies waiting in the pool, not those handed out: a pool of 3 with one in use gives
  // 2.
  size_t Available(const std::string& name) { return PoolNamed(name).availableObjStack.size(); }

  PoolMgr* mgr = nullptr;
  engine::LogCapture log;
};

TEST_F(PoolTest, FillsInactiveTopLevelCopiesAndHandsThemOutActiveAndPlaced) {
  Init({{"coin", Prefab("Coin"), 3, true}});
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Creating Pool: coin"));
  ASSERT_EQ(Available("coin"), 3u);
  for (const PoolObject* po : PoolNamed("coin").availableObjStack) {
    EXPECT_EQ(po->PoolName, "coin");
    EXPECT_TRUE(po->IsPooled);
    EXPECT_FALSE(po->gameObject()->activeSelf());
    EXPECT_EQ(po->transform()->parent(), nullptr);
  }

  SceneObject* coin = mgr->GetObjectFromPool("coin", {1, 2, 0}, engine::RotationZ(90));
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->activeInHierarchy());
  EXPECT_FALSE(coin->GetComponent<PoolObject>()->IsPooled);
  EXPECT_EQ(coin->transform()->position(), Vec3(1, 2, 0));
  // The angle is worked out from the stored rotation, so it is compared with a tolerance.
  EXPECT_NEAR(engine::AngleZ(coin->transform()->rotation()), 90, 1e-3);
  // Activated first, placed after: the copy's OnEnable saw where it stood before.
  EXPECT_EQ(coin->GetComponent<Probe>()->enabledAt.back(), Vec3(0));

  mgr->ReturnObjectToPool(coin);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_TRUE(coin->GetComponent<PoolObject>()->IsPooled);
  EXPECT_EQ(Available("coin"), 3u);
  // The log was not cleared in this test, so this covers filling as well as the round trip.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(PoolTest, LastReturnedIsFirstReusedAndADoubleReturnIsRefused) {
  Init({{"Enemy", Prefab("Enemy"), 2, true}});
  SceneObject* a = mgr->GetObjectFromPool("Enemy");
  SceneObject* b = mgr->GetObjectFromPool("Enemy");
  mgr->ReturnObjectToPool(a);
  mgr->ReturnObjectToPool(b);
  // The returns left a below b on the stack, so b goes out and a alone remains.
  EXPECT_EQ(mgr->GetObjectFromPool("Enemy"), b);

  mgr->ReturnObjectToPool(a);  // a is in the pool already
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "Enemy is already in pool. Why are you trying to return it again? Check usage."));
  EXPECT_EQ(Available("Enemy"), 1u);
  EXPECT_EQ(mgr->GetObjectFromPool("Enemy"), a);
  // Both copies are out and the size is fixed. Had the refused return pushed a twice, this call
  // would hand a to a second user while the first still held it.
  EXPECT_EQ(mgr->GetObjectFromPool("Enemy"), nullptr) << "a was on the stack once";
}

TEST_F(PoolTest, AnEmptyPoolGrowsByOneCopyUnlessItIsFixed) {
  // The coin pool starts at 0, so its very first request already has to grow it.
  Init({{"Car", Prefab("Car"), 2, true}, {"coin", Prefab("Coin"), 0, false}});
  log.Clear();

  mgr->GetObjectFromPool("Car");
  mgr->GetObjectFromPool("Car");
  EXPECT_EQ(mgr->GetObjectFromPool("Car"), nullptr);
  // The two requests that succeed log nothing; both lines come from the third.
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No object available & cannot grow pool: Car"));
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "No object available in pool. Consider setting fixedSize to false.: Car"));

  log.Clear();
  SceneObject* first = mgr->GetObjectFromPool("coin", {4, 0, 0}, engine::Identity());
  SceneObject* second = mgr->GetObjectFromPool("coin");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, first);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(first->transform()->position(), Vec3(4, 0, 0));
  EXPECT_EQ(first->GetComponent<PoolObject>()->PoolName, "coin");
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Growing pool coin. New size: 1"));
  EXPECT_TRUE(log.Contains(LogLevel::Log, "Growing pool coin. New size: 2"));

  // Grown copies come back like the others.
  mgr->ReturnObjectToPool(first);
  mgr->ReturnObjectToPool(second);
  EXPECT_EQ(Available("coin"), 2u);
  // poolSize counts the copies made, so it went from 0 to 2 by growing and the returns left it
  // there.
  EXPECT_EQ(PoolNamed("coin").poolSize, 2);
}

TEST_F(PoolTest, MisuseIsLoggedAndLeavesEverythingAsItWas) {
  Init({{"coin", Prefab("Coin"), 1, true}, {"Car", Prefab("Car"), 1, true}});
  engine::Scene& scene = *engine::Engine::Instance().activeScene();
  SceneObject* stranger = scene.CreateObject("Rock");
  SceneObject* orphan = scene.CreateObject("Orphan");
  orphan->AddComponent<PoolObject>()->PoolName = "gone";
  SceneObject* car = mgr->GetObjectFromPool("Car");
  // Made outside the manager, so that a Car copy can be handed directly to a pool of another name.
  Pool looseCoins(scene, "coin", Prefab("Coin"), 1, true);
  log.Clear();

  EXPECT_EQ(mgr->GetObjectFromPool("nope"), nullptr);
  EXPECT_EQ(mgr->GetObjectFromPool("nope", Vec3(1), engine::Identity()), nullptr);
  mgr->ReturnObjectToPool(stranger);
  mgr->ReturnObjectToPool(orphan);
  looseCoins.ReturnObjectToPool(car->GetComponent<PoolObject>());

  // One line per call, in call order. The last names the object's own pool first, then the pool
  // that refused it.
  const std::vector<engine::LogLine> expected = {
      {LogLevel::Error, "Invalid pool name specified: nope"},
      {LogLevel::Error, "Invalid pool name specified: nope"},
      {LogLevel::Warning, "Specified object is not a pooled instance: Rock"},
      {LogLevel::Warning, "No pool available with name: gone"},
      {LogLevel::Error, "Trying to add object to incorrect pool Car coin"},
  };
  // Must stop the test on a mismatch, since the loop indexes log.lines by the expected count.
  ASSERT_EQ(log.lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log.lines[i].level, expected[i].level) << i;
    EXPECT_EQ(log.lines[i].text, expected[i].text);
  }
  // A refused return must not switch the object off, or something still in use would vanish.
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(orphan->activeSelf());
  EXPECT_TRUE(car->activeSelf());
  EXPECT_EQ(looseCoins.availableObjStack.size(), 1u);
}

TEST_F(PoolTest, ConfigurationMistakesAreReportedAndTheLaterDuplicateWins) {
  Init({{"coin", Prefab("EarlyCoin"), 1, true},
        {"", Prefab("Nameless"), 1, true},
        {"coin", Prefab("LateCoin"), 1, true}});
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Pool 1 does not have a name!"));
  // The numbers are positions in the list given to Init, counted from 0.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Pool 0 & 2 have the same name. Assign different names."));
  EXPECT_EQ(log.lines.front().level, LogLevel::Error) << "the names are checked before any pool is made";

  // Three entries leave two pools, because both coins share one key.
  EXPECT_EQ(mgr->PoolMap().size(), 2u);
  SceneObject* coin = mgr->GetObjectFromPool("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name, "LateCoin");
  // The replaced pool's copy stays in the scene, switched off.
  int early = 0;
  // An active copy adds 100 and an inactive one adds 1, so a total of exactly 1 means a single
  // copy, switched off; two inactive ones would give 2.
  for (SceneObject* o : engine::Engine::Instance().activeScene()->roots())
    if (o->name == "EarlyCoin") early += o->activeSelf() ? 100 : 1;
  EXPECT_EQ(early, 1);
}

TEST_F(PoolTest, InstanceIsTheSceneManagerOrANewOne) {
  EXPECT_EQ(PoolMgr::Instance(), mgr);
  // From here on mgr belongs to a scene that was shut down and must not be used.
  engine::Engine::Instance().Shutdown();
  engine::Engine::Instance().RegisterScene(44, "NoPools", [](engine::Scene&) {});
  engine::Engine::Instance().LoadScene(44);
  PoolMgr* made = PoolMgr::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->gameObject(), nullptr);
  // The manager made on demand has to be found again, or each caller would get pools of its own.
  EXPECT_EQ(PoolMgr::Instance(), made);
  EXPECT_TRUE(made->PoolMap().empty());
}

}  // namespace
}  // namespace game
