// The colour adjuster on a camera: off where image effects do not run, off for good when its
// shader is missing, and its fields reach the material on every drawn frame.
#include "engine/render/screencolors_adjuster.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"

namespace {

using engine::Material;
using engine::RenderTexture;

// Records the copies it is asked for instead of drawing them.
struct RecordingDevice : engine::GraphicsDevice {
  struct Copy {
    float brightness, saturation, contrast;
  };
  std::vector<Copy> copies;
  // Copies the values out at once, because the same material is changed again before the next
  // frame.
  void Blit(const RenderTexture&, const RenderTexture&, Material& m) override {
    copies.push_back({m.GetFloat("_Brightness"), m.GetFloat("_Saturation"), m.GetFloat("_Contrast")});
  }
};

// Names a shader that is not among the registered ones, so the effect can never get a material.
class MissingShaderEffect : public engine::PostEffectRenderer {
 public:
  const char* ShaderName() const override { return "Custom/Not Here"; }
};

class ScreencolorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterBuiltinShaders();
    // What the GL device does once the shader compiled.
    engine::Shader::Find("Custom/Screencolors Adjuster")->isSupported = true;
  }
  // The device and the shader programs are global. The device is a member of this fixture, so the
  // global pointer must be dropped before the fixture is destroyed, and the next test must start
  // without either.
  void TearDown() override {
    engine::Graphics::SetDevice(nullptr);
    engine::Shader::ForgetPrograms();
  }
  engine::Scene scene{"Effects"};
  engine::SceneObject* cam = scene.CreateObject("Main Camera");
  RecordingDevice device;
  RenderTexture source{1, 1, 4, 4}, destination{2, 2, 4, 4};
};

TEST_F(ScreencolorsTest, OffBeforeTheFirstFrameWhereImageEffectsDoNotRun) {
  auto* effect = cam->AddComponent<engine::ScreencolorsAdjuster>();
  // No device has been set in this test, which is what tells the effect at its start that image
  // effects do not run.
  scene.RunStarts();
  EXPECT_FALSE(effect->enabled());
}

TEST_F(ScreencolorsTest, FieldsReachTheMaterialEveryFrame) {
  // Has to come before RunStarts, or the effect would switch itself off as in the test above.
  engine::Graphics::SetDevice(&device);
  auto* effect = cam->AddComponent<engine::ScreencolorsAdjuster>();
  scene.RunStarts();
  ASSERT_TRUE(effect->enabled());
  effect->m_saturation = 1.2f;
  effect->m_contrast = 1.1f;
  effect->OnRenderImage(&source, &destination);
  // Changed between two frames: the first copy must still show the default of 1 and the second
  // 0.5, which proves that fields are passed on per frame and not once at the start.
  effect->m_brightness = 0.5f;
  effect->OnRenderImage(&source, &destination);
  ASSERT_EQ(device.copies.size(), 2u);
  EXPECT_FLOAT_EQ(device.copies[0].brightness, 1);
  EXPECT_FLOAT_EQ(device.copies[0].saturation, 1.2f);
  EXPECT_FLOAT_EQ(device.copies[0].contrast, 1.1f);
  EXPECT_FLOAT_EQ(device.copies[1].brightness, 0.5f);
  EXPECT_EQ(effect->Mat()->shader()->name, "Custom/Screencolors Adjuster");
}

TEST_F(ScreencolorsTest, AMissingOrUnsupportedShaderSwitchesTheEffectOffAtItsFirstFrame) {
  engine::Graphics::SetDevice(&device);
  auto* missing = cam->AddComponent<MissingShaderEffect>();
  auto* unsupported = cam->AddComponent<engine::ScreencolorsAdjuster>();
  // Undoes what SetUp marked, so the shader is found but cannot be used, unlike the one that is
  // not found at all.
  engine::Shader::Find("Custom/Screencolors Adjuster")->isSupported = false;
  scene.RunStarts();
  for (engine::PostEffectRenderer* e :
       {static_cast<engine::PostEffectRenderer*>(missing), static_cast<engine::PostEffectRenderer*>(unsupported)}) {
    // Start looks only at the device; the shader is checked when the first frame is drawn, so both
    // effects are still on here.
    EXPECT_TRUE(e->enabled());
    e->OnRenderImage(&source, &destination);
    EXPECT_FALSE(e->enabled());
    EXPECT_EQ(e->Mat(), nullptr);
  }
  EXPECT_TRUE(device.copies.empty()) << "the frame that finds the shader missing draws no effect";
}

}  // namespace
