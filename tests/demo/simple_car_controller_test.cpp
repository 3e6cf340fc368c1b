// The arcade car's rules: no turning and no grip below the turning speed, no turning torque while
// sliding, trails that detach on release and go 10 s later, and one explosion only.
#include "demo/simple_car_controller.h"

#include "demo/town_layout.h"
#include "engine/physics3d/collider3d.h"
#include "engine/render/mesh_renderer3d.h"
#include "engine/render/particle_system.h"
#include "tests/demo/drive_fixture.h"

namespace demo_test {
namespace {

using SimpleCarControllerTest = DriveTest;

// Drives the arcade car in a small lab scene and reads the results off its rigidbody, its body
// model and the scene tree. LoadCarLab builds the scene, with an optional callback that adds more
// objects; a test then sets the power or velocity, holds or releases a turn button, and advances
// fixed steps or whole frames before it checks. The later tests let the car run into a parked car,
// or place an explosion directly, and look at what follows. Forward gives the car's heading, so an
// x near 0 means it has not turned.
Vec3 Forward(const SimpleCarController* car) { return car->transform()->rotation() * Vec3(0, 0, 1); }

TEST_F(SimpleCarControllerTest, HelloTheCarDrivesStraightOnAtFullThrottle) {
  LoadCarLab();
  RunFixedSteps(100);  // 2 s at 300 m/s² × 0.02: 6 m/s²
  EXPECT_NEAR(labCar->mySpeed, 12, 0.3f);
  EXPECT_NEAR(labCar->transform()->position().x, 0, 1e-3f);
  // From rest, half of 6 m/s² times 2 s squared is about 12 m, so 10 leaves some slack.
  EXPECT_GT(labCar->transform()->position().z, 10);
}

TEST_F(SimpleCarControllerTest, BelowTheTurningSpeedTheCarRollsAndLeavesTrailsButDoesNotTurn) {
  LoadCarLab();
  labCar->power = 0;  // hold ground speed 10
  labCar->carRigidbody->SetVelocity({0, 0, 10});
  labCar->turnRight();
  // 250 steps are 5 s with the button held, so the roll is read once it has settled.
  RunFixedSteps(250);
  EXPECT_NEAR(labCar->mySpeed, 10, 0.05f);
  // The lean is on carBody's local rotation; the heading and spin checked below belong to the car
  // itself and must stay at zero.
  EXPECT_NEAR(AngleZ(labCar->carBody->localRotation()), SimpleCarController::kBodyRoll, 0.05f);
  EXPECT_NEAR(Forward(labCar).x, 0, 1e-4f);
  EXPECT_NEAR(labCar->carRigidbody->angularVelocity().y, 0, 1e-4f);
  ASSERT_NE(labCar->skidTrailLeft, nullptr);
  ASSERT_NE(labCar->skidTrailRight, nullptr);
  // While the button is held the trail is a child of the car and moves along with it.
  EXPECT_EQ(labCar->skidTrailLeft->parent(), labCar->transform());
  EXPECT_TRUE(labCar->leavingSkidTrail);
}

// One start velocity, and whether a single step should add yaw (turns) and cut the sideways speed
// (grips).
struct SlideCase {
  const char* name;
  float forward, sideways;  // m/s
  bool turns, grips;
};

TEST_F(SimpleCarControllerTest, GripWorksFromTheTurningSpeedAndTorqueOnlyWhileNotSliding) {
  const SlideCase cases[] = {
      {"fast, sliding at 15: grip but no torque", 30, 15, false, true},
      {"fast, sliding at 5: grip and torque", 30, 5, true, true},
      {"slow: neither", 8, 3, false, false},
  };
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, so no speed or spin carries over from the one before.
    LoadCarLab();
    labCar->power = 0;
    labCar->carRigidbody->SetVelocity({c.sideways, 0, c.forward});
    labCar->turnRight();
    // Just one step, so the expected loss can be worked out from the starting velocity alone.
    RunFixedSteps(1);
    const float speed = glm::length(Vec3(c.sideways, 0, c.forward));
    // Grip runs from 100 at rest to carGrip at 50 m/s and above. For 30 forward and 15 sideways
    // the speed is about 33.5, which is 0.67 of the way.
    const float grip = glm::mix(100.f, labCar->carGrip, Clamp01(speed * 0.02f));
    const float expectedLoss = c.grips ? grip * c.sideways * 0.02f * 0.02f : 0;  // force × dt, one step
    EXPECT_NEAR(labCar->carRigidbody->velocity().x, c.sideways - expectedLoss, 0.02f);
    if (c.turns)
      EXPECT_GT(labCar->carRigidbody->angularVelocity().y, 0.1f);
    else
      EXPECT_NEAR(labCar->carRigidbody->angularVelocity().y, 0, 1e-4f);
  }
}

TEST_F(SimpleCarControllerTest, ReleasingTheButtonDetachesBothTrailsAndTheyGoTenSecondsLater) {
  LoadCarLab();
  labCar->turnLeft();
  // The trails must exist before the release can detach them.
  RunFixedSteps(5);
  labCar->stopTuning();
  RunFixedSteps(1);
  EXPECT_EQ(labCar->skidTrailLeft, nullptr);
  EXPECT_FALSE(labCar->leavingSkidTrail);
  Transform* left = scene().Find("Skid Trails Left")->transform();
  Transform* right = scene().Find("Skid Trails Right")->transform();
  ASSERT_EQ(left->childCount(), 1);
  ASSERT_EQ(right->childCount(), 1);
  // 9.8 s and then 10.2 s after the release: the two checks bracket the 10 s lifetime.
  StepSeconds(9.8f);
  EXPECT_EQ(left->childCount(), 1);
  StepSeconds(0.4f);
  EXPECT_EQ(left->childCount(), 0);
  EXPECT_EQ(right->childCount(), 0);
}

TEST_F(SimpleCarControllerTest, ACrashExplodesOnceAndASecondCollisionChangesNothing) {
  SceneObject* police = nullptr;
  LoadCarLab([&](Scene& s) {
    MakeParkedCar(s, PlacedCar{{0, 0, 25}, 0});
    // It stands behind the car, out of its path, and serves only as the other party of the second
    // collision.
    police = s.CreateObject("PoliceCar");
    police->tag = SimpleCarController::kPoliceCarTag;
    police->transform()->SetPosition({0, 0, -30});
  });
  // At 6 m/s² the 25 m to the parked car take under 3 s, so 360 frames are ample.
  ASSERT_TRUE(StepUntil([&] { return labCar->exploded; }, 60 * 6));
  EXPECT_EQ(labCar->crashedInto(), SimpleCarController::kParkedCarTag);
  EXPECT_TRUE(labLoop->gameOver);
  EXPECT_TRUE(labLoop->pauseMenu->activeSelf());
  auto countExplosions = [&] {
    int n = 0;
    // A destroyed object may still be listed among the roots, so it is not counted.
    for (SceneObject* root : scene().roots()) n += root->name == "Explosion" && !root->destroyed();
    return n;
  };
  EXPECT_EQ(countExplosions(), 1);

  // Hidden by hand, so that a second game over would give itself away by showing the menu again.
  labLoop->pauseMenu->SetActive(false);
  labCar->OnCollisionEnter(Collision3D{.gameObject = police});
  Step(5);
  EXPECT_EQ(countExplosions(), 1);
  EXPECT_EQ(labCar->crashedInto(), SimpleCarController::kParkedCarTag);
  EXPECT_FALSE(labLoop->pauseMenu->activeSelf());
  EXPECT_EQ(labCar->throttle, 0);
}

// Not a model that stays: a burst of fire out every way, and then nothing.
TEST_F(SimpleCarControllerTest, TheExplosionIsAShortBurstOfFireThatGoesAway) {
  LoadCarLab([&](Scene& s) { MakeParkedCar(s, PlacedCar{{0, 0, 25}, 0}); });
  ASSERT_TRUE(StepUntil([&] { return labCar->exploded; }, 60 * 6));
  SceneObject* explosion = scene().Find("Explosion");
  ASSERT_NE(explosion, nullptr);
  EXPECT_EQ(explosion->GetComponentInChildren<engine::MeshRenderer3D>(), nullptr);
  auto* fire = explosion->GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(fire, nullptr);
  EXPECT_TRUE(fire->isPlaying());
  EXPECT_EQ(fire->shape, engine::ParticleSystem::Shape::Sphere);
  EXPECT_GT(fire->endSize, fire->startSize) << "it swells";
  EXPECT_EQ(fire->endColor.a, 0) << "and fades out";
  fire->Simulate(0);
  EXPECT_GE(int(fire->particles().size()), 40);
  // Even a lifetime 30% above startLifetime has to fit into the burst.
  EXPECT_LE(fire->startLifetime * 1.3f, kExplosionSeconds) << "every particle is gone when the burst is";
  StepSeconds(kExplosionSeconds + 1);
  EXPECT_EQ(scene().Find("Explosion"), nullptr);
}

TEST_F(SimpleCarControllerTest, TheExplosionPushesNearbyBodiesOutAndUpAFrameLater) {
  SceneObject* crate = nullptr;
  LoadCarLab([&](Scene& s) {
    crate = s.CreateObject("Crate");
    // Off to the side along x, so a push away from the origin shows as positive x velocity.
    crate->transform()->SetPosition({6, 0.5f, 0});
    crate->AddComponent<Rigidbody3D>(Rigidbody3DDef{.mass = 1});
    crate->AddComponent<BoxCollider3D>(Vec3(1));
  });
  Step(30);  // the crate settles
  scene().Instantiate(MakeExplosion, {0, 0, 0}, Identity());
  // Still at rest right after Instantiate: the push comes with the frames that follow.
  EXPECT_NEAR(glm::length(crate->GetComponent<Rigidbody3D>()->velocity()), 0, 0.05f);
  Step(2);
  const Vec3 v = crate->GetComponent<Rigidbody3D>()->velocity();
  EXPECT_GT(v.x, 1);
  EXPECT_GT(v.y, 1);
}

}  // namespace
}  // namespace demo_test
