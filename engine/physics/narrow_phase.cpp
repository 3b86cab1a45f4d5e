#include "engine/physics/narrow_phase.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <new>

#include "engine/physics/internal.h"

namespace engine {

namespace {

bool isTrigger(const btCollisionObject* o) {
    return o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
}
bool isMesh(const btCollisionObject* o) {
    return o->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

// A triangle overlaps the trigger's box when it does along the box's three axes and along the
// triangle's normal (the separating axes that matter for flat ground; edge axes are left out,
// which can only report an overlap a little early at a corner).
struct FirstOverlap : btTriangleCallback {
    btTransform meshToBox;  // mesh space to the trigger's box space
    btVector3 half;         // the trigger's half extents (its local bounding box)
    bool found = false;
    btVector3 point, normal;  // in mesh space

    void processTriangle(btVector3* tri, int, int) override {
        if (found) return;
        btVector3 v[3] = {meshToBox(tri[0]), meshToBox(tri[1]), meshToBox(tri[2])};
        for (int axis = 0; axis < 3; ++axis) {
            const btScalar lo = btMin(v[0][axis], btMin(v[1][axis], v[2][axis]));
            const btScalar hi = btMax(v[0][axis], btMax(v[1][axis], v[2][axis]));
            if (lo > half[axis] || hi < -half[axis]) return;
        }
        btVector3 n = (v[1] - v[0]).cross(v[2] - v[0]);
        if (n.length2() < 1e-12f) return;
        n.normalize();
        const btScalar reach = half.x() * btFabs(n.x()) + half.y() * btFabs(n.y()) + half.z() * btFabs(n.z());
        if (btFabs(n.dot(v[0])) > reach) return;
        found = true;
        point = (tri[0] + tri[1] + tri[2]) / 3;
        normal = (tri[1] - tri[0]).cross(tri[2] - tri[0]).normalized();
    }
};

class TriggerOverlap : public btCollisionAlgorithm {
public:
    TriggerOverlap(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObject* a,
                   const btCollisionObject* b)
        : btCollisionAlgorithm(ci), manifold_(m_dispatcher->getNewManifold(a, b)) {}
    ~TriggerOverlap() override { m_dispatcher->releaseManifold(manifold_); }

    void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                          const btDispatcherInfo&, btManifoldResult*) override {
        manifold_->clearManifold();
        const bool meshFirst = isMesh(w0->getCollisionObject());
        const btCollisionObjectWrapper* mesh = meshFirst ? w0 : w1;
        const btCollisionObjectWrapper* trigger = meshFirst ? w1 : w0;
        const btTransform& meshWorld = mesh->getWorldTransform();
        const btTransform& triggerWorld = trigger->getWorldTransform();

        // The trigger's own bounding box is the volume tested.
        btVector3 lo, hi;
        trigger->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 centre = (lo + hi) / 2;
        FirstOverlap test;
        test.half = (hi - lo) / 2;
        test.meshToBox = (triggerWorld * btTransform(btQuaternion::getIdentity(), centre)).inverse() * meshWorld;
        btVector3 meshLo, meshHi;
        trigger->getCollisionShape()->getAabb(meshWorld.inverse() * triggerWorld, meshLo, meshHi);
        static_cast<const btConcaveShape*>(mesh->getCollisionShape())->processAllTriangles(&test, meshLo, meshHi);
        if (!test.found) return;

        const btVector3 world = meshWorld(test.point);
        btVector3 normalOnB = meshWorld.getBasis() * test.normal;  // from the mesh
        if (meshFirst) normalOnB = -normalOnB;                     // body 1 is the trigger then
        const btCollisionObject* body0 = manifold_->getBody0();
        btManifoldPoint pt(body0->getWorldTransform().invXform(world),
                           manifold_->getBody1()->getWorldTransform().invXform(world), normalOnB, -0.001f);
        pt.m_positionWorldOnA = world;
        pt.m_positionWorldOnB = world;
        manifold_->addManifoldPoint(pt);
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override { out.push_back(manifold_); }

private:
    btPersistentManifold* manifold_;
};

// A pair of colliders that do not meet is never tested. It still holds an empty contact
// manifold for as long as Bullet's own test would have held one (from its first test until the
// pair ends): the solver takes the bodies' contacts in the order of the dispatcher's manifolds,
// which a pair coming and going without one would shuffle, and a race would no longer repeat
// to the last bit. (Handed a manifold to share, it holds that one, as Bullet's tests do.)
class Unmet : public btCollisionAlgorithm {
public:
    Unmet(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObject* a, const btCollisionObject* b)
        : btCollisionAlgorithm(ci),
          manifold_(ci.m_manifold ? ci.m_manifold : m_dispatcher->getNewManifold(a, b)),
          owned_(!ci.m_manifold) {}
    ~Unmet() override {
        if (owned_) m_dispatcher->releaseManifold(manifold_);
    }
    void processCollision(const btCollisionObjectWrapper*, const btCollisionObjectWrapper*, const btDispatcherInfo&,
                          btManifoldResult*) override {}
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override {
        if (owned_) out.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_;
    bool owned_;
};

// A compound body's children meet the other collider one by one, each pair through the
// algorithm the dispatcher makes for its two shapes, as they come near: Bullet's compound test
// decides when each child's pair begins and ends (and with it its manifold). Where the two do
// not meet (a bike inside the traffic recycler's volume), the child's pair is left untested.
class UnmetOr : public btCollisionAlgorithmCreateFunc {
public:
    explicit UnmetOr(btCollisionAlgorithmCreateFunc* tested) : tested_(tested) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* w0,
                                                   const btCollisionObjectWrapper* w1) override {
        const btCollisionObject* a = w0->getCollisionObject();
        const btCollisionObject* b = w1->getCollisionObject();
        if (meet(meetingOf(*a), meetingOf(*b))) return tested_->CreateCollisionAlgorithm(ci, w0, w1);
        void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Unmet));
        return new (memory) Unmet(ci, a, b);
    }

private:
    btCollisionAlgorithmCreateFunc* tested_;
};

bool isCompound(const btCollisionObject* o) {
    return o->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
}

template <typename Algorithm>
void runOwn(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info,
            btCollisionObject* a, btCollisionObject* b) {
    if (!dispatcher.needsCollision(a, b)) return;
    if (!pair.m_algorithm) {
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = &dispatcher;
        void* memory = dispatcher.allocateCollisionAlgorithm(sizeof(Algorithm));
        pair.m_algorithm = new (memory) Algorithm(ci, a, b);
    }
    btCollisionObjectWrapper w0(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    pair.m_algorithm->processCollision(&w0, &w1, info, nullptr);
}

void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // A compound's children hold manifolds of their own as they come near: such a pair goes
    // through Bullet's compound test, which leaves each child's pair untested (UnmetOr).
    if (!meet(meetingOf(*a), meetingOf(*b)) && !isCompound(a) && !isCompound(b)) {
        // What a collider meets and its shape last as long as its pairs (a change takes it out
        // of the world and back), so a pair that holds an algorithm holds the untested one,
        // which has nothing more to do.
        if (!pair.m_algorithm) runOwn<Unmet>(pair, dispatcher, info, a, b);
        return;
    }
    const bool overlapOnly = (isTrigger(a) && isMesh(b)) || (isTrigger(b) && isMesh(a));
    if (!overlapOnly) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    runOwn<TriggerOverlap>(pair, dispatcher, info, a, b);
}

}  // namespace

NarrowPhase::NarrowPhase(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config) {
    dispatcher.setNearCallback(nearCallback);
    // Every pair of the shapes colliders have.
    const int shapes[] = {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                          TRIANGLE_MESH_SHAPE_PROXYTYPE};
    for (int x : shapes) {
        for (int y : shapes) {
            funcs_.push_back(std::make_unique<UnmetOr>(config.getCollisionAlgorithmCreateFunc(x, y)));
            dispatcher.registerCollisionCreateFunc(x, y, funcs_.back().get());
        }
    }
}

NarrowPhase::~NarrowPhase() = default;

}  // namespace engine
