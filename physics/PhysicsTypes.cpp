#include "physics/PhysicsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace physics {

void registerPhysicsTypes(engine::TypeRegistry& types) {
    types.add<Rigidbody>("Rigidbody");
    types.add<Collider>("Collider"); // abstract: scene files name the shapes; finds by type match them all
    types.add<BoxCollider>("BoxCollider");
    types.add<SphereCollider>("SphereCollider");
    types.add<CapsuleCollider>("CapsuleCollider");
    types.add<MeshCollider>("MeshCollider");
}

} // namespace physics
