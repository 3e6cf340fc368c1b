#pragma once
// The demo's 3D models as plain data: two low-poly player cars that look different (a long, low
// blue sedan and a tall red pickup), the police car, a parked car, a unit box for buildings and
// the ground (scaled by its object), and the town's pavements and road markings in one piece.
// Built once, shared, never changed.
#include "engine/render/mesh3d.h"

namespace demo {

struct DemoMeshes {
  engine::Mesh3D sedan;
  engine::Mesh3D pickup;
  engine::Mesh3D police;
  engine::Mesh3D parked;
  engine::Mesh3D unitBox;
  engine::Mesh3D streets;

  static const DemoMeshes& Get();
};

}  // namespace demo
