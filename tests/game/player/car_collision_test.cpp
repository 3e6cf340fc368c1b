// What contacts do to the player car: pickups become events, enemy hits cost a life, the shield or
// the car itself, in that order of precedence, and the end of the car.
#include "game/player/car_collision.h"

#include "engine/core/log.h"
#include "game/core/pool_object.h"
#include "game/player/car_weapon.h"
#include "game/player/shield_ability.h"
#include "game/world/enemy_health.h"
#include "game/world/goods.h"
#include "player_fixture.h"

namespace game::player_test {
namespace {

// Feeds contacts to a player car and checks what follows: the events sent, the lives left and
// which objects are still switched on. SetUp adds six tagged enemies to the scene and then
// switches the car on. Most tests hand the car a contact directly, through Hit or
// OnTriggerEnter2D, so the outcome can be read without a frame passing; one lets the physics step
// find the contacts. The event recorders are members and keep adding up for the length of a test,
// so expected counts are running totals.
class CarCollisionTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Load([this](engine::Scene& s) {
      for (int i = 0; i < 6; ++i) {
        SceneObject* e = s.CreateObject("Enemy" + std::to_string(i));
        e->tag = std::string(GameConst::enemy_Tag);
        e->transform()->SetPosition({1, 1, 0});
        e->AddComponent<EnemyHealth>();
        enemies.push_back(e);
      }
    });
    SwitchOn();
    Step(1);
  }
  void SetLives(int n) { Send(GameEventType::Skill_LifeCount, {int32_t(n)}); }
  void Hit(int enemy) {
    // The contact carries only the enemy object. The index must be 0 to 5, as SetUp creates six
    // enemies and nothing here checks the range.
    engine::Collision2D c;
    c.gameObject = enemies[size_t(enemy)];
    car.collision->OnCollisionEnter2D(c);
  }
  int ExplosionsOut() const {
    int n = 0;
    // Looks at root objects only, and skips inactive ones because an explosion that has gone back
    // to its pool is switched off, not destroyed.
    for (SceneObject* root : engine::Engine::Instance().activeScene()->roots())
      if (root->GetComponent<ExplosionCtl>() && root->activeSelf()) ++n;
    return n;
  }

  std::vector<SceneObject*> enemies;
  EventRecorder deaths{GameEventType::Enemy_Death};
  EventRecorder lives{GameEventType::UIMain_Life};
  EventRecorder gameOver{GameEventType::Game_GameOver};
};

TEST_F(CarCollisionTest, WithTwoLivesTheFirstHitCostsALifeAndTheSecondEndsTheRun) {
  SetLives(2);
  // The recorder exists before SetUp runs, so a total of 1 also shows that loading and switching
  // on announced no life count.
  ASSERT_EQ(lives.sent.size(), 1u);
  EXPECT_EQ(lives.Params(0)[0].Get<int32_t>(), 2);

  Hit(0);
  EXPECT_EQ(car.collision->lifeCount, 1);
  ASSERT_EQ(lives.sent.size(), 2u);
  EXPECT_EQ(lives.Params(1)[0].Get<int32_t>(), 1);
  ASSERT_EQ(deaths.sent.size(), 1u);
  EXPECT_EQ(deaths.Params(0)[0].Get<SceneObject*>(), enemies[0]);
  EXPECT_TRUE(gameOver.sent.empty());
  EXPECT_TRUE(car.object->activeSelf());

  car.object->transform()->SetPosition({2, 3, 0});
  // Taken after the first hit, so whatever that hit left in the scene is not counted among the two
  // new explosions.
  int before = ExplosionsOut();
  Hit(1);
  EXPECT_EQ(deaths.sent.size(), 2u);
  ASSERT_EQ(gameOver.sent.size(), 1u);
  EXPECT_TRUE(gameOver.Params(0)[0].Get<bool>());
  EXPECT_FALSE(car.object->activeSelf());
  EXPECT_FALSE(car.behavior->Actived());
  EXPECT_EQ(lives.sent.size(), 2u);  // the last life is not reported as 0
  // The enemy's explosion and the car's, the car's where the car stood.
  EXPECT_EQ(ExplosionsOut(), before + 2);
}

TEST_F(CarCollisionTest, AShieldAbsorbsOneHit) {
  SetLives(2);
  Ability::AddAbility<ShieldAbility>(car.object, -1);
  Hit(0);
  // The enemy dies even though the shield takes the hit; only the car's life count is spared.
  EXPECT_EQ(deaths.sent.size(), 1u);
  EXPECT_EQ(car.collision->lifeCount, 2);
  EXPECT_FALSE(car.shield->activeSelf());
  // The shield's picture is off at once, while its component is looked for only after a frame.
  Step(1);
  EXPECT_EQ(car.object->GetComponent<ShieldAbility>(), nullptr);
  Hit(1);
  EXPECT_EQ(car.collision->lifeCount, 1);
}

TEST_F(CarCollisionTest, WhileTheGunsFireHitsCostNothingAndTheShieldStays) {
  // With a single life, one hit getting past the guns or the shield would end the run and show up
  // in gameOver.
  SetLives(1);
  Ability::AddAbility<ShieldAbility>(car.object, -1);
  Ability::AddAbility<CarWeapon>(car.object, 1);
  for (int i = 0; i < 4; ++i) Hit(i);
  EXPECT_EQ(deaths.sent.size(), 4u);
  EXPECT_EQ(car.collision->lifeCount, 1);
  EXPECT_TRUE(gameOver.sent.empty());
  EXPECT_TRUE(car.shield->activeSelf());
  // Once the firing time is over the shield takes the next hit, then the car goes.
  StepSeconds(1.1f);
  // Asserted, not just expected: the next two hits only mean something if the guns are done and
  // the shield is still on.
  ASSERT_FALSE(car.behavior->invincible);
  ASSERT_NE(car.object->GetComponent<ShieldAbility>(), nullptr);
  Hit(4);
  EXPECT_FALSE(car.shield->activeSelf());
  EXPECT_TRUE(gameOver.sent.empty());
  // No frame passes after the previous hit, so a used shield must stop absorbing at once and not
  // only when its component is gone.
  Hit(5);
  ASSERT_EQ(gameOver.sent.size(), 1u);
  EXPECT_TRUE(gameOver.Params(0)[0].Get<bool>());
}

TEST_F(CarCollisionTest, LeavingARunEndsTheCarWithoutAnExplosion) {
  int before = ExplosionsOut();
  // The flag comes back as the parameter of Game_GameOver: true after a fatal hit, false here,
  // where no explosion is added either.
  car.health->DestoryCar(false);
  ASSERT_EQ(gameOver.sent.size(), 1u);
  EXPECT_FALSE(gameOver.Params(0)[0].Get<bool>());
  EXPECT_EQ(ExplosionsOut(), before);
  EXPECT_FALSE(car.object->activeSelf());
}

TEST_F(CarCollisionTest, OnlyEnemiesHurt) {
  SetLives(1);
  // The tag is changed after the car was switched on, so it has to be read at the moment of
  // contact.
  enemies[0]->tag = "Untagged";
  Hit(0);
  EXPECT_TRUE(deaths.sent.empty());
  EXPECT_TRUE(car.object->activeSelf());
}

TEST_F(CarCollisionTest, APickupSendsOneEventAndGoesBackToItsPool) {
  struct Row {
    GoodsType kind;
    GameEventType event;
  };
  const Row rows[] = {{GoodsType::COIN, GameEventType::Game_GetCoin},
                      {GoodsType::GASOLINE, GameEventType::Game_GetGasoline},
                      {GoodsType::SHIELD, GameEventType::Game_GetShield},
                      {GoodsType::LIQUOR, GameEventType::Game_GetLiquor},
                      {GoodsType::BOOM, GameEventType::Game_GetBoom},
                      {GoodsType::NULL_, GameEventType::None},
                      {GoodsType::Enemy, GameEventType::None}};
  const GameEventType watched[] = {GameEventType::Game_GetCoin,   GameEventType::Game_GetGasoline,
                                   GameEventType::Game_GetShield, GameEventType::Game_GetLiquor,
                                   GameEventType::Game_GetBoom,   GameEventType::None};
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.kind));
    // Built anew for each row, so every count starts at zero.
    EventRecorder sends{GameEventType::Game_GetCoin,   GameEventType::Game_GetGasoline, GameEventType::Game_GetShield,
                        GameEventType::Game_GetLiquor, GameEventType::Game_GetBoom,     GameEventType::None};
    SceneObject* pickup = pools->GetObjectFromPool(GameConst::refresh_coin_PoolName, {5, 5, 0}, engine::Identity());
    // All rows draw from the coin pool, which may hand back the object of the row before, so the
    // kind is set each time.
    pickup->GetComponent<Goods>()->Type = row.kind;
    car.collision->OnTriggerEnter2D(pickup->GetComponent<engine::Collider2D>());
    // A coin must give one Game_GetCoin and zero of the other five. None is watched too, so the
    // last two kinds are expected to send None itself, once.
    for (GameEventType t : watched) EXPECT_EQ(sends.Count(t), t == row.event ? 1 : 0) << int(t);
    EXPECT_FALSE(pickup->activeSelf());
    EXPECT_TRUE(pickup->GetComponent<PoolObject>()->IsPooled);
  }
}

// Through the physics step: a solid enemy body and a pickup trigger overlapping the car.
TEST_F(CarCollisionTest, ContactsFromThePhysicsStepReachTheCar) {
  // Two lives keep the car running after the enemy's hit, so the coin can be collected whichever
  // contact comes first.
  SetLives(2);
  SceneObject* enemy = enemies[0];
  enemy->transform()->SetPosition({0, 0.3f, 0});
  enemy->AddComponent<engine::Rigidbody2D>();
  enemy->AddComponent<engine::BoxCollider2D>(Vec2(0.5f, 1.0f));
  EventRecorder coins{GameEventType::Game_GetCoin};
  SceneObject* coin = pools->GetObjectFromPool(GameConst::refresh_coin_PoolName, {0, -0.2f, 0}, engine::Identity());
  Step(3);
  // Three steps of overlap cost one life, 2 to 1: a lasting contact is not charged again each
  // frame.
  EXPECT_EQ(car.collision->lifeCount, 1);
  ASSERT_EQ(deaths.sent.size(), 1u);
  EXPECT_EQ(deaths.Params(0)[0].Get<SceneObject*>(), enemy);
  EXPECT_EQ(coins.sent.size(), 1u);
  EXPECT_FALSE(coin->activeSelf());
}

TEST_F(CarCollisionTest, OnlyTheNewestCarHearsTheLifeCount) {
  engine::Scene* s = engine::Engine::Instance().activeScene();
  Car second = BuildCar(*s);
  SetLives(3);
  EXPECT_EQ(second.collision->lifeCount, 3);
  // Still 0 because the count went to the second car alone; the single UIMain_Life event confirms
  // that only one car answered.
  EXPECT_EQ(car.collision->lifeCount, 0);
  EXPECT_EQ(lives.sent.size(), 1u);
}

}  // namespace
}  // namespace game::player_test
