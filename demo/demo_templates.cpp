/*
 * Assembles the demo's objects from engine and demo components and returns the root of each.
 * Models are pointers into the shared DemoMeshes, so many objects draw from one copy of the mesh
 * data. A player car gets a rigid body with mass, a police car a kinematic one beside a navigation
 * agent, and parked cars and blocks a collider alone. The player car also carries the functions
 * that build its skid trails and explosion.
 */
#include "demo/demo_templates.h"

#include "demo/delayed_destroy.h"
#include "demo/demo_meshes.h"
#include "demo/explosion_physics_force.h"
#include "demo/police_car_controller.h"
#include "demo/simple_car_controller.h"
#include "demo/skid_trail.h"
#include "demo/town_layout.h"
#include "engine/core/scene_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics3d/collider3d.h"
#include "engine/physics3d/rigidbody3d.h"
#include "engine/render/mesh_renderer3d.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace demo {

using engine::Scene;
using engine::SceneObject;
using engine::Vec3;

namespace {

// The renderer keeps a pointer, so the mesh must outlive it; those from DemoMeshes::Get are static
// and do. MakePlayerCar relies on the default name.
void AddModel(Scene& s, SceneObject* parent, const engine::Mesh3D& mesh, const char* name = "Body") {
  s.CreateObject(name, parent)->AddComponent<engine::MeshRenderer3D>()->mesh = &mesh;
}

// An empty child that marks a point given in the parent's space and moves with the parent.
engine::Transform* Marker(Scene& s, SceneObject* parent, const char* name, Vec3 at) {
  SceneObject* o = s.CreateObject(name, parent);
  o->transform()->SetLocalPosition(at);
  return o->transform();
}

}  // namespace

SceneObject* MakePlayerCar(Scene& s, int which, Vec3 at, float yaw) {
  // Any value other than 2 builds the sedan.
  const bool pickup = which == 2;
  SceneObject* car = s.CreateObject(pickup ? "Car2" : "Car1");
  car->tag = "Player";
  car->transform()->SetPositionAndRotation(at, engine::Euler(0, yaw, 0));
  // Wheels are not simulated: the body slides on the road without friction and the controller's
  // grip force does what tyres would.
  car->AddComponent<engine::Rigidbody3D>(engine::Rigidbody3DDef{.mass = 1, .angularDrag = 10, .friction = 0});
  const Vec3 size = pickup ? Vec3(2.1f, 1.6f, 4.8f) : Vec3(1.9f, 1.2f, 4.4f);
  // The car's origin is at road level, so the box is raised by half its height: the sedan's, 1.2
  // tall, is centred at 0.6 and spans 0 to 1.2.
  car->AddComponent<engine::BoxCollider3D>(size, Vec3(0, size.y / 2, 0));
  AddModel(s, car, pickup ? DemoMeshes::Get().pickup : DemoMeshes::Get().sedan);
  auto* c = car->AddComponent<SimpleCarController>();
  // Must come after AddModel, which creates the child looked up here.
  c->carBody = car->transform()->Find("Body");
  c->centerOfMass = Marker(s, car, "CenterOfMass", {0, 0.3f, 0});
  // Derived from the box so that it fits either car: for the sedan x is -0.95 + 0.2 = -0.75 and z
  // is -2.2 + 0.9 = -1.3. The small height keeps the mark just above the road.
  c->rearLeftSkidGenerator = Marker(s, car, "RearLeftSkid", {-size.x / 2 + 0.2f, 0.02f, -size.z / 2 + 0.9f});
  c->rearRightSkidGenerator = Marker(s, car, "RearRightSkid", {size.x / 2 - 0.2f, 0.02f, -size.z / 2 + 0.9f});
  c->selectTurnType = pickup ? turnSpeedEnum::sharp : turnSpeedEnum::nromal;
  // The functions themselves are passed, so no trail or explosion is created yet.
  c->skidTrailPrefab = MakeSkidTrail;
  c->explodePrefab = MakeExplosion;
  return car;
}

SceneObject* MakePoliceCar(Scene& s, const PlacedCar& at) {
  SceneObject* car = s.CreateObject("PoliceCar");
  car->tag = SimpleCarController::kPoliceCarTag;
  car->transform()->SetPositionAndRotation(at.position, engine::Euler(0, at.yaw, 0));
  // Contacts and forces do not move a kinematic body, which leaves the car's motion to the agent.
  car->AddComponent<engine::Rigidbody3D>(engine::Rigidbody3DDef{.useGravity = false, .isKinematic = true});
  car->AddComponent<engine::BoxCollider3D>(Vec3(2.0f, 1.3f, 4.6f), Vec3(0, 0.65f, 0));
  AddModel(s, car, DemoMeshes::Get().police);
  auto* agent = car->AddComponent<engine::NavMeshAgent>();
  agent->speed = 26;
  agent->acceleration = 14;
  agent->angularSpeed = 240;
  agent->stoppingDistance = 3;
  car->AddComponent<PoliceCarController>()->agent = agent;
  return car;
}

SceneObject* MakeParkedCar(Scene& s, const PlacedCar& at) {
  SceneObject* car = s.CreateObject("ParkedCar");
  // DriveBot finds parked cars by this tag when it scores a street.
  car->tag = SimpleCarController::kParkedCarTag;
  car->transform()->SetPositionAndRotation(at.position, engine::Euler(0, at.yaw, 0));
  car->AddComponent<engine::BoxCollider3D>(Vec3(2.0f, 1.5f, 4.4f), Vec3(0, 0.75f, 0));
  AddModel(s, car, DemoMeshes::Get().parked);
  return car;
}

SceneObject* MakeBlock(Scene& s, const char* name, Vec3 center, Vec3 size, engine::Color color) {
  SceneObject* o = s.CreateObject(name);
  o->transform()->SetPosition(center);
  o->AddComponent<engine::BoxCollider3D>(size);
  // The scale goes on a child because the collider on the root is already given in full size.
  SceneObject* model = s.CreateObject("Model", o);
  model->transform()->SetLocalScale(size);
  auto* r = model->AddComponent<engine::MeshRenderer3D>();
  r->mesh = &DemoMeshes::Get().unitBox;
  r->tint = color;
  return o;
}

SceneObject* MakeSkidTrail(Scene& s) {
  SceneObject* o = s.CreateObject("SkidTrail");
  auto* trail = o->AddComponent<engine::TrailRenderer>();
  trail->time = 6;
  trail->width = 0.3f;
  trail->color = {0.05f, 0.05f, 0.05f, 0.8f};
  auto* skid = o->AddComponent<SkidTrail>();
  // Persist and fade times add up to the trail's own 6 seconds, so change the three together.
  skid->persistTime = 4;
  skid->fadeDuration = 2;
  return o;
}

// A burst of fire that swells, darkens to smoke and is gone in about a second and a half; the
// object goes once the last of it has faded.
SceneObject* MakeExplosion(Scene& s) {
  SceneObject* o = s.CreateObject("Explosion");
  SceneObject* fire = s.CreateObject("Fire", o);
  fire->transform()->SetLocalPosition({0, 1.2f, 0});
  auto* burst = fire->AddComponent<engine::ParticleSystem>();
  burst->shape = engine::ParticleSystem::Shape::Sphere;
  burst->playOnStart = true;
  burst->burst = 70;
  // Equal to the burst, so there is room for all 70 particles at once.
  burst->maxParticles = 70;
  burst->emissionRate = 0;
  burst->startSpeed = 7;
  burst->startLifetime = kExplosionSeconds * 0.75f;  // each lives 0.7..1.3 of it
  burst->startSize = 1.4f;
  burst->endSize = 4.5f;
  burst->startColor = {1, 0.62f, 0.15f, 1};
  burst->endColor = {0.25f, 0.22f, 0.2f, 0};
  o->AddComponent<ExplosionPhysicsForce>();
  // The longest-lived particle lasts 1.2 * 0.75 * 1.3 = 1.17 seconds, and the object goes after
  // 1.7.
  o->AddComponent<DelayedDestroy>(kExplosionSeconds + 0.5f);
  return o;
}

}  // namespace demo
