// The navigation mesh and its agents: paths go round obstacles, agents arrive and stop short by
// their stopping distance, can be stopped, resumed and reset, and wait for a mesh that is not built.
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/headless_platform.h"

namespace nav_test {
namespace {

using namespace engine;

const NavBox kGround{{0, -0.5f, 0}, {60, 1, 60}};
const NavBox kWall{{0, 2, 0}, {40, 4, 2}};  // across the middle, open at both ends

class NavMeshTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::Instance().Shutdown(); }

  // An agent at (0, 0, -15) on a mesh with the wall between it and (0, 0, 15).
  void Load(bool buildMesh = true) {
    Engine::Instance().RegisterScene(41, "Nav", [this, buildMesh](Scene& s) {
      if (buildMesh) {
        ASSERT_TRUE(s.GetSystem<NavMesh>()->Build({kGround}, {kWall}));
      }
      SceneObject* o = s.CreateObject("agent");
      o->transform()->SetPosition({0, 0, -15});
      agent = o->AddComponent<NavMeshAgent>();
      agent->speed = 10;
      agent->acceleration = 20;
    });
    Engine::Instance().LoadScene(41);
  }
  Vec3 at() const { return agent->transform()->position(); }

  NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshTest, HelloAPathGoesRoundTheWallAndTheAgentArrivesStoppingShort) {
  Load();
  agent->stoppingDistance = 2;
  ASSERT_TRUE(agent->SetDestination({0, 0, 15}));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_GT(agent->remainingDistance(), 40.f);  // the straight line is 30; round the wall is longer
  for (int i = 0; i < 60 * 15; ++i) {
    HeadlessPlatform::Step(1);
    ASSERT_FALSE(std::abs(at().z) < 1 && std::abs(at().x) < 20) << "walked through the wall";
  }
  EXPECT_LE(agent->remainingDistance(), 2.05f);
  EXPECT_NEAR(glm::length(at() - Vec3(0, 0, 15)), 2, 0.3f);
  EXPECT_EQ(glm::length(agent->velocity()), 0);
}

TEST_F(NavMeshTest, StopHoldsTheAgentResumeGoesOnResetPathForgetsTheWay) {
  Load();
  agent->SetDestination({20, 0, -15});
  HeadlessPlatform::Step(60);
  agent->Stop();
  HeadlessPlatform::Step(1);
  const Vec3 held = at();
  HeadlessPlatform::Step(30);
  EXPECT_EQ(at(), held);
  EXPECT_TRUE(agent->hasPath());
  agent->Resume();
  HeadlessPlatform::Step(30);
  EXPECT_GT(at().x, held.x + 1);
  agent->ResetPath();
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->remainingDistance(), 0);
}

TEST_F(NavMeshTest, ADestinationSetBeforeTheMeshExistsIsPendingUntilItIsBuilt) {
  Load(false);
  agent->SetDestination({0, 0, 15});
  EXPECT_TRUE(agent->pathPending());
  HeadlessPlatform::Step(5);
  EXPECT_TRUE(agent->pathPending());
  EXPECT_EQ(at(), Vec3(0, 0, -15));
  ASSERT_TRUE(Engine::Instance().activeScene()->GetSystem<NavMesh>()->Build({kGround}, {kWall}));
  HeadlessPlatform::Step(1);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavMeshTest, NothingToWalkOnIsRefusedWithAReason) {
  Load(false);
  LogCapture log;
  EXPECT_FALSE(Engine::Instance().activeScene()->GetSystem<NavMesh>()->Build({}, {kWall}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "navigation mesh: no ground to walk on"));
  EXPECT_FALSE(agent->SetDestination({0, 0, 15}) && agent->hasPath());
}

}  // namespace
}  // namespace nav_test
