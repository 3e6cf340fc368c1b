// The follow camera keeps its place behind and above the car, and comes in front of a wall that
// would stand between them rather than show the inside of the wall.
#include "demo/camera_follow_script.h"

#include "engine/render/camera.h"
#include "tests/demo/drive_fixture.h"

namespace demo_test {
namespace {

class CameraFollowScriptTest : public DriveTest {
 protected:
  // The car lab with the follow camera on car 1 (facing +z) and maybe a wall across the street
  // at z = WALL_Z behind it.
  void Load(float wallZ = 0) {
    LoadCarLab([this, wallZ](Scene& s) {
      if (wallZ != 0) MakeBlock(s, "Building", {0, 10, wallZ}, {60, 20, 2}, Color::White());
      SceneObject* o = s.CreateObject("Main Camera");
      o->AddComponent<Camera>()->orthographic = false;
      follow = o->AddComponent<CameraFollowScript>();
    });
    labCar->exploded = true;  // parked: no throttle
    StepSeconds(3);            // the height has eased in
  }
  Vec3 CameraAt() const { return follow->transform()->position(); }
  Vec3 LookingAlong() const { return follow->transform()->rotation() * Vec3(0, 0, 1); }
  CameraFollowScript* follow = nullptr;
};

TEST_F(CameraFollowScriptTest, WithNothingBehindTheCarItKeepsItsDistanceAndHeight) {
  Load();
  EXPECT_NEAR(CameraAt().z, -follow->distance, 0.05f);
  EXPECT_NEAR(CameraAt().y, follow->height, 0.1f);
  EXPECT_NEAR(glm::dot(LookingAlong(), glm::normalize(labCar->transform()->position() - CameraAt())), 1, 1e-3f);
}

TEST_F(CameraFollowScriptTest, AWallBetweenTheCarAndItsPlacePullsTheCameraInFrontOfIt) {
  Load(-6);  // the wall's near face is at z = -5, inside the camera's 10 m
  EXPECT_GT(CameraAt().z, -5) << "in front of the wall, not inside or behind it";
  EXPECT_LT(CameraAt().z, -4);
  EXPECT_GT(CameraAt().y, 0.5f) << "still above the car";
  const Vec3 toCar = glm::normalize(labCar->transform()->position() + Vec3(0, follow->lookHeight, 0) - CameraAt());
  const Vec3 wantedWay = glm::normalize(Vec3(0, follow->lookHeight - follow->height, follow->distance));
  EXPECT_NEAR(glm::dot(toCar, wantedWay), 1, 0.01f) << "on the same line of sight";
  EXPECT_GT(glm::dot(LookingAlong(), glm::normalize(labCar->transform()->position() - CameraAt())), 0.999f);

  scene().Find("Building")->SetActive(false);  // the wall goes: back out to the full distance
  StepSeconds(1);
  EXPECT_NEAR(CameraAt().z, -follow->distance, 0.05f);
  EXPECT_NEAR(CameraAt().y, follow->height, 0.1f) << "the height was kept while it was pulled in";
}

}  // namespace
}  // namespace demo_test
