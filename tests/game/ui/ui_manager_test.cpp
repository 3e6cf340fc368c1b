// The panel manager: panels made on first show from their pool with their registered component,
// bound by child name, kept and reused; drawing order; closing; panels that cannot be made yet.
#include "game/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/platform/headless_platform.h"
#include "engine/ui/image.h"
#include "game/core/component_registry.h"
#include "game/core/pool_mgr.h"
#include "game/ui/ui_base.h"

namespace game {
namespace {

// A panel that records the protocol calls it gets.
struct RecordingPanel : UIBase {
  // The fields cover three kinds of binding target: a transform, an object and a component. They
  // start as null, so a field that was not bound can be told from one that was.
  engine::Transform* Title = nullptr;
  engine::SceneObject* Body = nullptr;
  engine::Image* Icon = nullptr;
  engine::Transform* Missing = nullptr;
  int initializes = 0;
  std::vector<EventParams> shows;
  int closes = 0;

  // The override runs the base step first and adds only a counter, which shows whether a repeated
  // show initializes the panel again.
  void Initialize() override {
    UIBase::Initialize();
    ++initializes;
  }
  // Keeps the arguments of each call in order, so a test can tell the first show's from the
  // second's.
  void Show(const EventParams& args) override { shows.push_back(args); }
  void Close() override { ++closes; }
};
struct TestPanel : RecordingPanel {
  // The same string as in the component registration and the pool entry; the three have to agree
  // for the panel to be made.
  static constexpr std::string_view kPanelKey = "TestPanel";
};
// Has no key of its own and is shown by string. It is registered under two names, one with a pool
// and one without.
struct OtherPanel : RecordingPanel {};

// Title twice: a direct child and a deeper one; Body under a group; Icon without its widget.
engine::SceneObject* PanelTemplate(engine::Scene& s) {
  engine::SceneObject* root = s.CreateObject("PanelRoot");
  // Deep is made before the direct Title, so a depth-first search would meet the deeper Title
  // first. This order is what lets the binding test tell the two searches apart.
  engine::SceneObject* deep = s.CreateObject("Deep", root);
  s.CreateObject("Title", deep);
  s.CreateObject("Title", root);
  s.CreateObject("Body", s.CreateObject("Group", root));
  s.CreateObject("Icon", root);
  return root;
}

class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Missing names a child that the template does not have, so its field must stay null.
    ComponentRegistry::Register<TestPanel>("TestPanel", {{"Title", &TestPanel::Title},
                                                         {"Body", &TestPanel::Body},
                                                         {"Icon", &TestPanel::Icon},
                                                         {"Missing", &TestPanel::Missing}});
    ComponentRegistry::Register<OtherPanel>("OtherPanel", {});
    // Has a component type but no entry in poolInfo below, which gives the second reason for
    // skipping a panel.
    ComponentRegistry::Register<OtherPanel>("PoollessPanel", {});
    // Some tests provoke warnings on purpose. The switch is process-wide, so TearDown turns it on
    // again.
    engine::Debug::SetStderrEnabled(false);
    // The builder sets ui when the scene is loaded, so no test body may run before LoadScene. The
    // pools are filled and initialized before the UIManager is added, since panels are made from
    // them.
    engine::Engine::Instance().RegisterScene(1040, "Panels", [this](engine::Scene& s) {
      auto* pools = s.CreateObject("PoolMgr")->AddComponent<PoolMgr>();
      pools->poolInfo = {{"TestPanel", PanelTemplate, 1, true}, {"OtherPanel", PanelTemplate, 1, true}};
      pools->Init();
      ui = s.CreateObject("Canvas")->AddComponent<UIManager>();
    });
    engine::Engine::Instance().LoadScene(1040);
    engine::HeadlessPlatform::Step(1);
  }
  void TearDown() override {
    engine::Engine::Instance().Shutdown();
    engine::Debug::SetStderrEnabled(true);
  }

  UIManager* ui = nullptr;
};

TEST_F(UIManagerTest, HelloAPanelIsMadeOnceUnderTheRootAndEveryShowGetsItsArgs) {
  TestPanel* panel = ui->Show<TestPanel>(false, {EventParam(true)});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->transform()->parent(), ui->transform());
  EXPECT_EQ(panel->transform()->localScale(), engine::Vec3(1));
  EXPECT_EQ(panel->initializes, 1);
  EXPECT_EQ(panel->panelKey(), "TestPanel");

  // Showing by name must find the panel that was made by type, so both ways share one entry in
  // UIDic.
  EXPECT_EQ(ui->Show("TestPanel", false, {EventParam(false)}), panel);
  EXPECT_EQ(panel->initializes, 1);
  ASSERT_EQ(panel->shows.size(), 2u);
  EXPECT_TRUE(panel->shows[0][0].Get<bool>());
  EXPECT_FALSE(panel->shows[1][0].Get<bool>());
  EXPECT_EQ(ui->UIDic.size(), 1u);
  // Records calls, not panels: two shows of one panel give two entries here but a single one in
  // UIDic.
  EXPECT_EQ(ui->shownPanels(), (std::vector<std::string>{"TestPanel", "TestPanel"}));
}

TEST_F(UIManagerTest, MembersAreBoundToTheFirstLikeNamedDescendantAndMissingOnesAreLeftAlone) {
  TestPanel* panel = ui->Show<TestPanel>(false);
  ASSERT_NE(panel->Title, nullptr);
  EXPECT_EQ(panel->Title->parent(), panel->transform()) << "a direct child wins over a deeper one";
  ASSERT_NE(panel->Body, nullptr);
  EXPECT_EQ(panel->Body->name, "Body");
  ASSERT_NE(panel->Icon, nullptr);
  EXPECT_EQ(panel->Icon->gameObject()->name, "Icon") << "the widget is added where it is missing";
  EXPECT_EQ(panel->Missing, nullptr);
}

TEST_F(UIManagerTest, OnlyIsLastBringsAPanelToTheFront) {
  UIBase* test = ui->Show("TestPanel", false);
  UIBase* other = ui->Show("OtherPanel", false);
  // The panel made later sits behind in the sibling order, so TestPanel starts with the lower
  // index. Showing it with false must keep that index; true must move it past the other.
  int testAt = test->transform()->GetSiblingIndex();
  ASSERT_LT(testAt, other->transform()->GetSiblingIndex());
  ui->Show("TestPanel", false);
  EXPECT_EQ(test->transform()->GetSiblingIndex(), testAt);
  ui->Show("TestPanel", true);
  EXPECT_GT(test->transform()->GetSiblingIndex(), other->transform()->GetSiblingIndex());
}

TEST_F(UIManagerTest, ClosingReachesOnlyAPanelMadeEarlier) {
  // Closing a panel that was never shown must not create it, so the dictionary stays empty.
  ui->Close("TestPanel");
  EXPECT_TRUE(ui->UIDic.empty());
  auto* panel = ui->Show<TestPanel>(false);
  ui->Close("TestPanel");
  EXPECT_EQ(panel->closes, 1);
}

TEST_F(UIManagerTest, APanelThatCannotBeMadeYetIsSkippedAndLoggedOnce) {
  engine::LogCapture log;
  // Three rounds ask for the same panels, yet the count below is 3, not 9. Two of the warnings are
  // the ones named there, which leaves one for InitMain.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ui->Show("UINothing", true), nullptr);
    EXPECT_EQ(ui->Show("PoollessPanel", true), nullptr);
    ui->InitMain();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning,
                   "UIManager: panel UINothing cannot be made yet (no component type of that name); it is skipped"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "UIManager: panel PoollessPanel cannot be made yet (no pool of that name); it is skipped"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the pool manager is not asked for a pool that is not there";
  EXPECT_TRUE(ui->UIDic.empty());
  // Two Show calls in each of three rounds make six; InitMain adds no entry.
  EXPECT_EQ(ui->shownPanels().size(), 6u) << "skipped shows are still recorded";
}

}  // namespace
}  // namespace game
