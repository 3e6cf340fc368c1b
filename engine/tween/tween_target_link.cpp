/*
 * As the link dies, has the tween system forget its object's transform.
 */
#include "engine/tween/tween_target_link.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tween_system.h"

namespace engine {

TweenTargetLink::~TweenTargetLink() { system_->ForgetTarget(gameObject()->transform()); }

}  // namespace engine
