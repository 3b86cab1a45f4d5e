#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/narrow_phase.h"

namespace engine {

namespace {

// Contacts on a triangle mesh are bent to the mesh's smooth side at internal edges, so nothing
// bumps over the seams between triangles.
bool adjustInternalEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                         const btCollisionObjectWrapper* w1, int part1, int index1) {
    // Bullet hands over the single triangle under test, so the type seen here is a triangle and
    // not a mesh. The helper wants the triangle's side first, hence the swapped arguments in the
    // second case.
    if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    } else if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    }
    return true;
}

// A contact counts as touching up to this separation (m): resting contacts hover around 0.
constexpr float kTouching = 0.01f;

// Broad-phase groups. A pair is looked at only when it can push a body or report an event:
// solids need a dynamic body on one side, triggers a body of any kind. So kinematic bodies skip
// static solids and each other (a kinematic truck on the road costs nothing), and static
// colliders skip static triggers.
namespace group {
// A pair passes only if each side's group bit is in the other's mask. A kinematic body meets a
// static trigger, since kinematicMask keeps fixedTrigger and fixedMask keeps kinematic; it does
// not meet a static solid, since kinematicMask lacks fixed.
constexpr int dynamic = btBroadphaseProxy::DefaultFilter;
constexpr int fixed = btBroadphaseProxy::StaticFilter;
constexpr int kinematic = btBroadphaseProxy::KinematicFilter;
// This bit and the next must stay clear of Bullet's own filter bits, which end at 0x20.
constexpr int fixedTrigger = 0x40;
constexpr int bodyTrigger = 0x80;  // a trigger riding on a body

constexpr int all = btBroadphaseProxy::AllFilter;
constexpr int dynamicMask = all;
constexpr int kinematicMask = all & ~(fixed | kinematic);
// Shared by static solids and static triggers. The kinematic bit can stay in, because the refusal
// of kinematic bodies against static solids is made in kinematicMask.
constexpr int fixedMask = all & ~(fixed | fixedTrigger);
constexpr int bodyTriggerMask = all;
}  // namespace group

// The pose is in world space, which for a root object is also its local pose.
void setObjectPose(SceneObject& o, const Pose& p) {
    if (!o.parent()) {
        o.setLocalPosition(p.position);
        o.setLocalRotation(p.rotation);
    } else {
        o.setPositionAndRotation(p.position, p.rotation);
    }
}

// A body's object moved by the step itself (not by game code): drawn between the two poses.
void stepObjectPose(SceneObject& o, const Pose& p) {
    o.recordPoseBeforeStep();
    setObjectPose(o, p);
    o.recordPoseAfterStep();
}

Collider* colliderOf(const btCollisionObject* obj, int index) {
    switch (static_cast<ObjectKind>(obj->getUserIndex())) {
        case ObjectKind::body: {
            auto* b = static_cast<Rigidbody::Impl*>(obj->getUserPointer());
            int n = b->compound.getNumChildShapes();
            if (index < 0 || index >= n) index = n == 1 ? 0 : -1;
            if (index < 0) return nullptr;
            return static_cast<Collider*>(b->compound.getChildShape(index)->getUserPointer());
        }
        case ObjectKind::collider:
            return static_cast<Collider*>(obj->getUserPointer());
        case ObjectKind::none:
            break;
    }
    return nullptr;
}

}  // namespace

Meeting meetingOf(const Collider& c) {
    const Collider::Impl& ci = impl(c);
    if (ci.placement == Collider::Impl::Placement::compound) {
        return {impl(*ci.body).kinematic ? meets::kinematicBodies : meets::dynamicBodies, meets::all};
    }
    if (ci.trigger) return {ci.body ? meets::bodyTriggers : meets::staticTriggers, ci.meets};
    return {meets::staticSolids, ci.meets};
}

Meeting meetingOf(const btCollisionObject& o) {
    switch (static_cast<ObjectKind>(o.getUserIndex())) {
        case ObjectKind::body:
            return {static_cast<const Rigidbody::Impl*>(o.getUserPointer())->kinematic ? meets::kinematicBodies
                                                                                       : meets::dynamicBodies,
                    meets::all};
        case ObjectKind::collider:
            return {static_cast<unsigned>(o.getUserIndex2()), static_cast<unsigned>(o.getUserIndex3())};
        case ObjectKind::none:
            break;
    }
    return {meets::all, meets::all};
}

namespace {

// Pose of a collider's shape in its body's frame (object frame, not centre of mass).
Pose colliderInBody(Collider& c, Rigidbody::Impl& b, Vector3 bodyScale) {
    Pose p = poseIn(c.object(), impl(c).center, &b.owner.object());
    p.position = scale(p.position, bodyScale);
    return p;
}

// Exact ray against a box (slab test): Bullet's convex ray tests lose centimetres and bend the
// normal on boxes kilometres long, like a straight test road. A ray starting inside misses.
bool rayBox(const btTransform& t, const btVector3& half, const btVector3& from, const btVector3& to, float& frac,
            btVector3& normal) {
    // In the box's frame the ray is a + t * d with t from 0 to 1; lo is the latest entry through a
    // pair of faces and hi the earliest exit. Going from x = -5 to 5 against half extent 1 gives
    // t1 = 0.4 and t2 = 0.6, so frac is 0.4 and the normal is -x.
    btTransform inv = t.inverse();
    btVector3 a = inv * from, d = inv * to - a;
    float lo = 0, hi = 1;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, so there is nothing to divide by: the ray lies between
        // them for its whole length and the axis sets no limit, or it misses.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
        // With d pointing up the axis the ray enters through the negative face; pointing down, the
        // two values come out swapped and the entry is the positive face.
        float s = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        if (t1 > lo) {
            lo = t1;
            axis = i;
            sign = s;
        }
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    // lo never rose above 0, so the start is already between all the faces.
    if (axis < 0) return false;
    btVector3 local(0, 0, 0);
    local[axis] = sign;
    frac = lo;
    normal = t.getBasis() * local;
    return true;
}

// Nearest triangle of a static mesh along a ray (mesh frame), with a little tolerance on the
// edges: Bullet's own test can miss a ray running exactly along an edge shared by two
// triangles, and track points sit exactly on such edges.
struct MeshRay : btTriangleCallback {
    // `dir` spans the whole ray and is not a unit vector, so t and `best` are fractions of the
    // ray. The caller sets `best` to the nearest hit known so far, and it only falls.
    btVector3 from, dir;
    float best = 1;
    int triangle = -1;
    btVector3 normal{0, 1, 0};
    // Solves from + t * dir = v0 + u * e1 + w * e2 for each triangle that Bullet's tree offers.
    // They do not come sorted by distance, so the nearest is kept in `best`.
    void processTriangle(btVector3* v, int /*part*/, int index) override {
        constexpr float eps = 1e-5f;
        btVector3 e1 = v[1] - v[0], e2 = v[2] - v[0];
        btVector3 p = dir.cross(e2);
        float det = e1.dot(p);
        // The ray runs in the triangle's plane or the triangle has no area; the division below
        // would blow up.
        if (std::fabs(det) < 1e-12f) return;
        float inv = 1 / det;
        btVector3 s = from - v[0];
        float u = s.dot(p) * inv;
        // u and w are shares of the edges, so the tolerance grows with them: 1e-5 of a 10 m edge
        // is 0.1 mm. Neighbouring triangles thus overlap a little and a ray along their seam finds
        // at least one.
        if (u < -eps || u > 1 + eps) return;
        btVector3 q = s.cross(e1);
        float w = dir.dot(q) * inv;
        if (w < -eps || u + w > 1 + eps) return;
        float t = e2.dot(q) * inv;
        if (t < 0 || t >= best) return;
        btVector3 n = e1.cross(e2);
        if (n.length2() < 1e-20f) return;
        n.normalize();
        best = t;
        triangle = index;
        normal = n.dot(dir) > 0 ? -n : n;  // faces the ray: both sides are solid
    }
};

struct RayResult : btCollisionWorld::RayResultCallback {
    bool hitTriggers = false;
    const SceneObject* ignore = nullptr;
    const btCollisionObject* skip = nullptr;
    Collider* collider = nullptr;
    btVector3 normal{0, 1, 0};
    int part = -1;
    btVector3 from, to;

    RayResult(btVector3 f, btVector3 t) : from(f), to(t) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    // Boxes, meshes and the children of compounds are tested here, exactly; Bullet's own test
    // only runs for what is left (nothing, with today's collider kinds).
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The ray keeps Bullet's default group and mask, and every mask in `group` includes the
        // default bit, so no object is filtered out here. Triggers are told apart below by their
        // flag.
        if (!RayResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A wheel's ray passes through its own body and what that body passes through.
        if (skip && (obj == skip || !skip->checkCollideWith(obj))) return false;
        if (!hitTriggers && (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        // Bullet declares this question const, yet a hit has to be stored. The cast is legal
        // because rayTest makes the object as a plain local variable.
        return !const_cast<RayResult*>(this)->testHere(obj);
    }

    bool testHere(const btCollisionObject* obj) {
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& t = obj->getWorldTransform();
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
            case TRIANGLE_MESH_SHAPE_PROXYTYPE:
                testShape(obj, shape, t, -1);
                return true;
            case COMPOUND_SHAPE_PROXYTYPE: {
                auto* compound = static_cast<const btCompoundShape*>(shape);
                for (int i = 0; i < compound->getNumChildShapes(); ++i)
                    testShape(obj, compound->getChildShape(i), t * compound->getChildTransform(i), i);
                return true;
            }
            default:
                return false;
        }
    }

    void testShape(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& t, int child) {
        float frac = 1;
        btVector3 n;
        int triangle = -1;
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            if (!rayBox(t, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from, to, frac, n))
                return;
        } else if (shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            btTransform inv = t.inverse();
            MeshRay mr;
            mr.from = inv * from;
            mr.dir = inv * to - mr.from;
            mr.best = m_closestHitFraction;
            auto* mesh = const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape));
            mesh->performRaycast(&mr, mr.from, inv * to);
            if (mr.triangle < 0) return;
            frac = mr.best;
            n = t.getBasis() * mr.normal;
            triangle = mr.triangle;
        } else {
            btCollisionWorld::ClosestRayResultCallback single(from, to);
            single.m_flags = m_flags;
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(obj), shape, t, single);
            if (!single.hasHit()) return;
            frac = single.m_closestHitFraction;
            n = single.m_hitNormalWorld;
        }
        if (frac >= m_closestHitFraction) return;
        Collider* c = child >= 0 ? static_cast<Collider*>(shape->getUserPointer()) : colliderOf(obj, -1);
        if (!c) return;
        if (ignore && (&c->object() == ignore || c->object().isChildOf(*ignore))) return;
        m_closestHitFraction = frac;
        m_collisionObject = obj;
        normal = n;
        collider = c;
        part = triangle;
    }

    // The returned fraction is Bullet's new limit for the rest of the search, so a refused hit
    // must return the old one.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        // Bullet uses this one field both for a triangle number and for a compound child's index;
        // for a body, colliderOf reads it as the child.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = colliderOf(r.m_collisionObject, index);
        if (!c) return m_closestHitFraction;
        if (ignore && (&c->object() == ignore || c->object().isChildOf(*ignore))) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        collider = c;
        part = index;
        return r.m_hitFraction;
    }
};

// Holds the caller's drawing interface by reference, so it is made on the stack for one debugDraw
// call only.
struct DrawAdapter : btIDebugDraw {
    PhysicsDebugDraw& out;
    int mode;
    DrawAdapter(PhysicsDebugDraw& o, int m) : out(o), mode(m) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        out.line(fromBt(from), fromBt(to), Color(color.x(), color.y(), color.z()));
    }
    void drawContactPoint(const btVector3& p, const btVector3& n, btScalar, int, const btVector3& color) override {
        // The line has a fixed length of 0.25 along the normal; the distance that Bullet passes is
        // not shown.
        out.line(fromBt(p), fromBt(p + n * 0.25f), Color(color.x(), color.y(), color.z()));
    }
    void reportErrorWarning(const char* text) override { log("bullet: {}", text); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int m) override { mode = m; }
    int getDebugMode() const override { return mode; }
};

// Bullet's world with frozen rotation axes kept frozen through the whole step: the solver's
// contact and friction impulses land on the angular velocity after our last clamp, and the
// poses are integrated from it, so the frozen parts are projected out right before that.
class FreezingWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* rb = m_nonStaticRigidBodies[i];
            // The user index is checked first, because it tells whether the user pointer may be
            // read as a Rigidbody::Impl. A sleeping body is not integrated, so it needs no clamp.
            if (rb->getUserIndex() != static_cast<int>(ObjectKind::body) || !rb->isActive()) continue;
            auto* b = static_cast<Rigidbody::Impl*>(rb->getUserPointer());
            if (b->constraints & constraints::freezeRotation) b->clampFrozenVelocity();
        }
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    }
};

// Bullet keeps pools of contact manifolds and pair algorithms, 4096 of each by default (4.2 MiB);
// a race with its traffic holds some 800 at most. Any beyond the pool come from the heap.
btDefaultCollisionConstructionInfo pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

struct PairRecord {
    Collider* a = nullptr;  // a's serial is below b's
    Collider* b = nullptr;
    std::uint64_t sa = 0, sb = 0;
    bool trigger = false;
    // Its contacts, in the step's buffer of contact points (normals point from b towards a).
    std::uint32_t first = 0, count = 0;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& o) : owner(o) {}
    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config{pools()};
    btCollisionDispatcher dispatcher{&config};
    NarrowPhase narrowPhase{dispatcher, config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    FreezingWorld world{&dispatcher, &broadphase, &solver, &config};
    Vector3 gravity{0, -9.81f, 0};

    std::vector<Rigidbody::Impl*> bodies;
    std::vector<Collider*> colliders;
    std::vector<WheelCollider*> wheels;
    std::vector<Joint*> joints;
    bool structureDirty = true;
    bool structureChanged = true;  // since the last step
    // The touching pairs of the last step and of this one, each with its buffer of contact
    // points (kept, as the events, to reuse their memory).
    std::vector<PairRecord> previous, current;
    std::vector<ContactPoint> previousContacts, currentContacts;
    // The contact points of a step, gathered into pairs (kept to reuse its memory).
    struct Touch {
        Collider* a;
        Collider* b;
        std::uint64_t sa, sb;  // their serials
        std::size_t order;     // as found
        ContactPoint contact;
    };
    std::vector<Touch> touches;
    // The colliders with objects of their own (static colliders and static triggers), with the
    // watch on their objects' transforms: walked each step, so kept in one block.
    struct Placed {
        Collider* collider;
        const SceneObject* object;
        PoseWatch watch;
    };
    std::vector<Placed> placed;

    Rigidbody* findBody(const SceneObject& o) const {
        for (const SceneObject* p = &o; p; p = p->parent()) {
            for (auto& c : p->components()) {
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && impl(*rb).world == &owner) return rb;
            }
        }
        return nullptr;
    }

    // Bullet's transform sits at the centre of mass, hence comTransform. The interpolation pose is
    // set alike so that no speed is read out of the placing, and the synced pose is noted so that
    // syncIn does not take it for a teleport.
    void addBodyToBullet(Rigidbody::Impl& b) {
        SceneObject& o = b.owner.object();
        btTransform t = b.comTransform(poseIn(o, Vector3::zero(), nullptr));
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
        b.syncedLocalPosition = o.localPosition();
        b.syncedLocalRotation = o.localRotation();
        if (b.kinematic) {
            // Bullet takes the group and mask when the body is added, so they reflect `kinematic`
            // as it is at this moment.
            world.addRigidBody(b.body.get(), group::kinematic, group::kinematicMask);
        } else {
            world.addRigidBody(b.body.get(), group::dynamic, group::dynamicMask);
        }
        // Has to follow addRigidBody, which gives a dynamic body the world's gravity; the body's
        // own gravity setting must have the last word.
        b.applyMassProps();
        b.inBullet = true;
    }

    // These pairs end without an exit event. A collider that is attached again and still touches
    // gets a new enter.
    void purgePairs(const Collider* c) {
        std::erase_if(previous, [c](const PairRecord& r) { return r.a == c || r.b == c; });
    }

    void detach(Collider& c) {
        Collider::Impl& ci = impl(c);
        switch (ci.placement) {
            case Collider::Impl::Placement::compound: {
                Rigidbody::Impl& b = impl(*ci.body);
                std::erase(b.solids, &c);
                b.compound.removeChildShape(ci.shape.get());
                b.compoundDirty = true;
                structureDirty = true;
                break;
            }
            case Collider::Impl::Placement::follower:
                std::erase(impl(*ci.body).triggers, &c);
                break;
            case Collider::Impl::Placement::own:
                std::erase_if(placed, [&c](const Placed& p) { return p.collider == &c; });
                break;
            case Collider::Impl::Placement::none:
                break;
        }
        if (ci.objectInWorld) world.removeCollisionObject(ci.object.get());
        ci.objectInWorld = false;
        ci.placement = Collider::Impl::Placement::none;
        ci.body = nullptr;
        purgePairs(&c);
    }

    void attach(Collider& c, Rigidbody* body) {
        Collider::Impl& ci = impl(c);
        if (ci.shapeDirty || !ci.shape) {
            ci.shapeScale = c.object().lossyScale();
            ci.shape.reset(c.createShape(ci.shapeScale));
            ci.shape->setUserPointer(&c);
            ci.shapeDirty = false;
        }
        ci.body = body;
        if (body && !ci.trigger) {
            Rigidbody::Impl& b = impl(*body);
            b.solids.push_back(&c);
            b.compoundDirty = true;
            ci.placement = Collider::Impl::Placement::compound;
            return;
        }
        if (!ci.object) {
            ci.object = std::make_unique<btCollisionObject>();
            ci.object->setUserIndex(static_cast<int>(ObjectKind::collider));
            ci.object->setUserPointer(&c);
        }
        btCollisionObject& obj = *ci.object;
        obj.setCollisionShape(ci.shape.get());
        obj.setFriction(ci.friction);
        obj.setRestitution(ci.bounciness);
        int flags = 0;
        if (ci.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (c.staticOnly()) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        // What it is and what it meets, read for every pair it is in.
        const Meeting meeting = meetingOf(c);
        obj.setUserIndex2(static_cast<int>(meeting.kind));
        obj.setUserIndex3(static_cast<int>(meeting.meets));
        if (body) {
            // A trigger riding on a body: an object of its own that follows the body.
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            obj.setCollisionFlags(flags);
            obj.forceActivationState(DISABLE_DEACTIVATION);
            Rigidbody::Impl& b = impl(*body);
            b.triggers.push_back(&c);
            obj.setIgnoreCollisionCheck(b.body.get(), true);
            b.body->setIgnoreCollisionCheck(&obj, true);
            obj.setWorldTransform(followerTransform(c, b, b.owner.object().lossyScale()));
            world.addCollisionObject(&obj, group::bodyTrigger, group::bodyTriggerMask);
            ci.placement = Collider::Impl::Placement::follower;
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            obj.setCollisionFlags(flags);
            // Asleep, so pairs with resting bodies are skipped until something wakes them.
            obj.forceActivationState(ISLAND_SLEEPING);
            ci.lastPose = poseIn(c.object(), ci.center, nullptr);
            placed.push_back({&c, &c.object(), {}});
            placed.back().watch.take(c.object());
            obj.setWorldTransform(toBt(ci.lastPose));
            world.addCollisionObject(&obj, ci.trigger ? group::fixedTrigger : group::fixed, group::fixedMask);
            ci.placement = Collider::Impl::Placement::own;
        }
        ci.objectInWorld = true;
    }

    // Read from right to left: the collider's pose in the object's frame, the shift to the centre
    // of mass, then the body's place in the world. With com at (0, 1, 0), a trigger at the
    // object's origin lies at (0, -1, 0) from the centre of mass.
    btTransform followerTransform(Collider& c, Rigidbody::Impl& b, Vector3 bodyScale) {
        Pose rel = colliderInBody(c, b, bodyScale);
        return b.body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-b.com)) * toBt(rel);
    }

    void rebuildCompound(Rigidbody::Impl& b) {
        b.compoundDirty = false;
        while (b.compound.getNumChildShapes() > 0)
            b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
        SceneObject& o = b.owner.object();
        Vector3 bodyScale = o.lossyScale();
        std::vector<Pose> rels;
        rels.reserve(b.solids.size());
        for (Collider* c : b.solids) rels.push_back(colliderInBody(*c, b, bodyScale));
        if (!b.comSet) {
            // Volume-weighted centre of the solid colliders, as a rough automatic centre of mass.
            Vector3 sum;
            float total = 0;
            for (std::size_t i = 0; i < rels.size(); ++i) {
                btVector3 lo, hi;
                impl(*b.solids[i]).shape->getAabb(btTransform::getIdentity(), lo, hi);
                btVector3 e = hi - lo;
                float v = std::max(1e-6f, e.x() * e.y() * e.z());
                sum += rels[i].position * v;
                total += v;
            }
            b.com = total > 0 ? sum / total : Vector3::zero();
        }
        btTransform shift(btQuaternion::getIdentity(), toBt(-b.com));
        for (std::size_t i = 0; i < rels.size(); ++i)
            b.compound.addChildShape(shift * toBt(rels[i]), impl(*b.solids[i]).shape.get());
        b.compound.recalculateLocalAabb();
        if (!b.solids.empty()) {
            b.body->setFriction(impl(*b.solids.front()).friction);
            b.body->setRestitution(impl(*b.solids.front()).bounciness);
        }
        btTransform t = b.comTransform(poseIn(o, Vector3::zero(), nullptr));
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
        b.applyMassProps();
        if (b.ccd) b.owner.setContinuousCollision(true);
        if (b.inBullet) {
            // Old contacts name children by index; those indices are gone.
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), &dispatcher);
            world.updateSingleAabb(b.body.get());
        }
    }

    void release(Joint& j) {
        Joint::Impl& ji = impl(j);
        if (ji.constraint) world.removeConstraint(ji.constraint.get());
        ji.constraint.reset();
        ji.a = ji.b = nullptr;
    }

    Rigidbody* bodyInWorld(const SceneObject* o) const {
        auto* rb = o ? o->getComponent<Rigidbody>() : nullptr;
        return rb && impl(*rb).world == &owner && impl(*rb).inBullet ? rb : nullptr;
    }

    // Holds the joint's two bodies together. Each body's Bullet frame is at its centre of mass,
    // which moves when its colliders change, so the frames are kept in the objects' own frames
    // and the constraint is made afresh after each change of structure.
    void hold(Joint& j) {
        Joint::Impl& ji = impl(j);
        Rigidbody* a = bodyInWorld(&j.object());
        Rigidbody* b = bodyInWorld(j.connectedBody.get());
        if (!a || !b || a == b) return;
        if (!ji.framesTaken) {
            const Vector3 axis = j.axis.sqrLength() > 1e-8f ? j.axis.normalized() : Vector3::forward();
            ji.inA = toBt(Pose{j.anchor, Quaternion::fromToRotation(Vector3::right(), axis)});
            const btTransform world = toBt(impl(*a).objectPose()) * ji.inA;
            ji.inB = toBt(impl(*b).objectPose()).inverse() * world;
            ji.framesTaken = true;
        }
        auto inBody = [](const Rigidbody::Impl& body, const btTransform& inObject) {
            return btTransform(btQuaternion::getIdentity(), toBt(-body.com)) * inObject;
        };
        ji.constraint = std::make_unique<btConeTwistConstraint>(*impl(*a).body, *impl(*b).body,
                                                                inBody(impl(*a), ji.inA), inBody(impl(*b), ji.inB));
        const float swing = clamp(j.swingLimit, 0.0f, 180.0f) * kDeg2Rad,
                    twist = clamp(j.twistLimit, 0.0f, 180.0f) * kDeg2Rad;
        ji.constraint->setLimit(swing, swing, twist, 0.8f, 0.2f, 0.5f);  // a little soft: no jitter at the stops
        world.addConstraint(ji.constraint.get(), true);                  // the two bodies pass through each other
        ji.a = a;
        ji.b = b;
    }

    void releaseJointsOf(const Rigidbody& body) {
        for (Joint* j : joints) {
            if (impl(*j).a == &body || impl(*j).b == &body) release(*j);
        }
    }

    void syncStructure() {
        if (!structureDirty) return;
        structureDirty = false;
        structureChanged = true;
        for (auto* b : bodies) {
            if (!b->inBullet) addBodyToBullet(*b);
        }
        for (Collider* c : colliders) {
            Collider::Impl& ci = impl(*c);
            Rigidbody* want = c->staticOnly() ? nullptr : findBody(c->object());
            auto place = !want        ? Collider::Impl::Placement::own
                         : ci.trigger ? Collider::Impl::Placement::follower
                                      : Collider::Impl::Placement::compound;
            if (ci.shapeDirty || want != ci.body || place != ci.placement) {
                detach(*c);
                attach(*c, want);
            }
        }
        for (WheelCollider* w : wheels) impl(*w).body = findBody(w->object());
        for (auto* b : bodies) {
            if (b->compoundDirty) rebuildCompound(*b);
        }
        for (Joint* j : joints) {
            release(*j);
            hold(*j);
        }
        structureDirty = false;
    }

    // Game code's writes since the last step: teleports, moves, collider offsets; then drag.
    //
    // Kinematic bodies and the triggers riding on bodies sleep through a step in which they
    // have not moved, like the static colliders: a pair of sleeping objects is not tested
    // again and keeps its last contacts, which are still true. Anything new in the world or a
    // moved static collider keeps them all awake for the step.
    void syncIn(float dt) {
        bool restless = structureChanged;
        structureChanged = false;
        for (Placed& s : placed) {
            if (s.watch.unchanged(*s.object)) continue;
            s.watch.take(*s.object);
            Collider::Impl& ci = impl(*s.collider);
            Pose p = poseIn(*s.object, ci.center, nullptr);
            if (p.position != ci.lastPose.position || p.rotation != ci.lastPose.rotation) {
                ci.lastPose = p;
                ci.object->setWorldTransform(toBt(p));
                world.updateSingleAabb(ci.object.get());
                restless = true;
            }
        }
        for (auto* bp : bodies) {
            Rigidbody::Impl& b = *bp;
            btRigidBody& rb = *b.body;
            SceneObject& o = b.owner.object();
            bool moved = o.localPosition() != b.syncedLocalPosition || o.localRotation() != b.syncedLocalRotation;
            bool hasMove = b.hasMovePosition || b.hasMoveRotation;
            bool still = !restless;
            if (moved || hasMove || b.kinematic) {
                Pose pose = poseIn(o, Vector3::zero(), nullptr);
                if (b.hasMovePosition) pose.position = b.movePosition;
                if (b.hasMoveRotation) pose.rotation = b.moveRotation;
                btTransform t = b.comTransform(pose);
                if (b.kinematic) {
                    btVector3 lin(0, 0, 0), ang(0, 0, 0);
                    if (hasMove) btTransformUtil::calculateVelocity(rb.getWorldTransform(), t, dt, lin, ang);
                    rb.setLinearVelocity(lin);
                    rb.setAngularVelocity(ang);
                }
                if (moved || hasMove || !(t == rb.getWorldTransform())) {
                    still = still && t == rb.getWorldTransform();
                    // Bullet works a kinematic body's velocity out again at the step from where
                    // it was (the interpolation pose) to where it is: a moved kinematic body
                    // keeps where it came from, so it carries and pushes what it meets at its
                    // real speed. A teleport (no move asked for) has no speed.
                    const btTransform from = b.kinematic && hasMove ? rb.getWorldTransform() : t;
                    rb.setWorldTransform(t);
                    rb.setInterpolationWorldTransform(from);
                    rb.updateInertiaTensor();
                    rb.activate();
                    world.updateSingleAabb(&rb);
                }
                if (hasMove) stepObjectPose(o, pose);
                b.syncedLocalPosition = o.localPosition();
                b.syncedLocalRotation = o.localRotation();
                b.hasMovePosition = b.hasMoveRotation = false;
            }
            if (!b.solids.empty() && !(b.solids.size() == 1 && &b.solids[0]->object() == &o &&
                                       impl(*b.solids[0]).center == Vector3::zero() && b.com == Vector3::zero())) {
                still = !updateChildOffsets(b) && still;
            }
            if (b.kinematic) rb.forceActivationState(still ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
            if (!b.kinematic && rb.isActive()) {
                if (b.drag > 0) rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1 - b.drag * dt));
                if (b.angularDrag > 0)
                    rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.0f, 1 - b.angularDrag * dt));
            }
            b.preStepVelocity = fromBt(rb.getLinearVelocity());
        }
        for (auto* bp : bodies) {
            for (Collider* c : bp->triggers) {
                Collider::Impl& ci = impl(*c);
                btTransform t = followerTransform(*c, *bp, bp->owner.object().lossyScale());
                bool still = !restless && t == ci.object->getWorldTransform();
                if (!still) {
                    ci.object->setWorldTransform(t);
                    world.updateSingleAabb(ci.object.get());
                }
                ci.object->forceActivationState(still ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
            }
        }
    }

    // Returns whether an offset changed.
    bool updateChildOffsets(Rigidbody::Impl& b) {
        // Moves children only: the centre of mass and the inertia stay as the last rebuild left
        // them.
        Vector3 bodyScale = b.owner.object().lossyScale();
        btTransform shift(btQuaternion::getIdentity(), toBt(-b.com));
        bool changed = false;
        for (int i = 0; i < b.compound.getNumChildShapes(); ++i) {
            auto* c = static_cast<Collider*>(b.compound.getChildShape(i)->getUserPointer());
            btTransform t = shift * toBt(colliderInBody(*c, b, bodyScale));
            if (!(t == b.compound.getChildTransform(i))) {
                // With false the compound's box is not worked out for each child, but once after
                // the loop.
                b.compound.updateChildTransform(i, t, false);
                changed = true;
            }
        }
        if (changed) {
            b.compound.recalculateLocalAabb();
            if (b.inBullet) world.updateSingleAabb(b.body.get());
        }
        return changed;
    }

    void syncOut() {
        for (auto* bp : bodies) {
            Rigidbody::Impl& b = *bp;
            if (b.kinematic || !b.body->isActive()) continue;
            if (b.constraints & constraints::freezeRotation) b.clampFrozenVelocity();
            SceneObject& o = b.owner.object();
            stepObjectPose(o, b.objectPose());
            b.syncedLocalPosition = o.localPosition();
            b.syncedLocalRotation = o.localRotation();
        }
    }

    // The world step moves the dynamic bodies after Bullet last took their boxes; rays between
    // steps find them by these boxes. (What syncIn places has its box updated there.) Bullet's
    // broad phase keeps the order boxes were set in, so this runs at the end of every step,
    // never on demand: a ray must leave the next step as it would have been.
    void updateMovedBoxes() {
        for (auto* b : bodies) {
            if (b->inBullet && !b->kinematic && b->body->isActive()) world.updateSingleAabb(b->body.get());
        }
    }

    // Reads the world only: see the rule in physics_world.h.
    bool rayTest(btVector3 from, btVector3 to, bool hitTriggers, const SceneObject* ignore,
                 const btCollisionObject* skip, RaycastHit& hit) {
        RayResult r(from, to);
        r.hitTriggers = hitTriggers;
        r.ignore = ignore;
        r.skip = skip;
        world.rayTest(from, to, r);
        if (!r.collider) return false;
        btVector3 point = from.lerp(to, r.m_closestHitFraction);
        Vector3 n = fromBt(r.normal).normalized();
        if (auto* mesh = dynamic_cast<MeshCollider*>(r.collider)) n = mesh->smoothNormal(r.part, fromBt(point), n);
        hit.point = fromBt(point);
        hit.normal = n;
        hit.distance = (to - from).length() * r.m_closestHitFraction;
        hit.collider = r.collider;
        hit.object = r.collider->object().ref();
        hit.rigidbody = impl(*r.collider).body;
        return true;
    }

    // --- events ---------------------------------------------------------------------------------

    enum class EventKind { enter, stay, exit };
    struct Event {
        EventKind kind;
        PairRecord pair;
        bool ended;  // an exit: its contacts are the last step's
    };
    std::vector<Event> events;
    Collision collision;  // filled for each delivery, kept to reuse its memory

    static bool pairLess(const PairRecord& x, const PairRecord& y) { return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb; }

    static bool hasDynamicBody(const Collider& c) { return impl(c).body && !impl(*impl(c).body).kinematic; }

    void collectPairs() {
        touches.clear();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int np = m->getNumContacts();
            for (int j = 0; j < np; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > kTouching) continue;
                Collider* a = colliderOf(m->getBody0(), pt.m_index0);
                Collider* b = colliderOf(m->getBody1(), pt.m_index1);
                if (!a || !b || a == b) continue;
                if (impl(*a).body && impl(*a).body == impl(*b).body) continue;
                if (!meet(meetingOf(*a), meetingOf(*b))) continue;
                ContactPoint cp{fromBt(pt.getPositionWorldOnB()), fromBt(pt.m_normalWorldOnB), pt.getDistance()};
                if (impl(*a).serial > impl(*b).serial) {
                    std::swap(a, b);
                    cp.normal = -cp.normal;
                }
                touches.push_back({a, b, impl(*a).serial, impl(*b).serial, touches.size(), cp});
            }
        }
        // By pair, each pair's contacts in the order found.
        std::sort(touches.begin(), touches.end(), [](const Touch& x, const Touch& y) {
            return x.sa != y.sa ? x.sa < y.sa : x.sb != y.sb ? x.sb < y.sb : x.order < y.order;
        });
        current.clear();
        currentContacts.clear();
        for (const Touch& t : touches) {
            if (current.empty() || current.back().a != t.a || current.back().b != t.b) {
                bool trigger = impl(*t.a).trigger || impl(*t.b).trigger;
                bool valid =
                    trigger ? (impl(*t.a).body || impl(*t.b).body) : (hasDynamicBody(*t.a) || hasDynamicBody(*t.b));
                if (!valid) continue;
                current.push_back({t.a, t.b, impl(*t.a).serial, impl(*t.b).serial, trigger,
                                   static_cast<std::uint32_t>(currentContacts.size()), 0});
            }
            currentContacts.push_back(t.contact);
            ++current.back().count;
        }
    }

    void dispatchEvents() {
        collectPairs();
        events.clear();
        std::size_t i = 0, j = 0;
        while (i < current.size() || j < previous.size()) {
            if (j == previous.size() || (i < current.size() && pairLess(current[i], previous[j]))) {
                events.push_back({EventKind::enter, current[i++], false});
            } else if (i == current.size() || pairLess(previous[j], current[i])) {
                events.push_back({EventKind::exit, previous[j++], true});
            } else {
                if (!current[i].trigger) events.push_back({EventKind::stay, current[i], false});
                ++i;
                ++j;
            }
        }
        // The exits keep the last step's contacts, in the buffer that is now the spare one.
        std::swap(previous, current);
        std::swap(previousContacts, currentContacts);
        for (const Event& e : events) {
            // A handler may have switched a collider off; its later events are dropped.
            if (!impl(*e.pair.a).world || !impl(*e.pair.b).world) continue;
            deliver(e, *e.pair.a, *e.pair.b, false);
            if (!impl(*e.pair.a).world || !impl(*e.pair.b).world) continue;
            deliver(e, *e.pair.b, *e.pair.a, true);
        }
    }

    static Vector3 velocityOf(const Collider& c) {
        return impl(c).body ? impl(*impl(c).body).preStepVelocity : Vector3::zero();
    }

    void deliver(const Event& e, Collider& self, Collider& other, bool flip) {
        SceneObject* targets[2] = {&self.object(), nullptr};
        if (Rigidbody* b = impl(self).body; b && &b->object() != &self.object()) targets[1] = &b->object();
        Collision& col = collision;
        if (!e.pair.trigger) {
            col.collider = &other;
            col.object = other.object().ref();
            col.body = impl(other).body ? impl(other).body->object().ref() : ObjectRef{};
            col.thisCollider = &self;
            // The contacts of this step's pairs are in previousContacts once they are dispatched.
            const std::vector<ContactPoint>& from = e.ended ? currentContacts : previousContacts;
            col.contacts.assign(from.begin() + e.pair.first, from.begin() + e.pair.first + e.pair.count);
            if (flip) {
                for (auto& c : col.contacts) c.normal = -c.normal;
            }
            col.relativeVelocity = velocityOf(other) - velocityOf(self);
        }
        for (SceneObject* t : targets) {
            if (!t || !t->activeInHierarchy()) continue;
            // Like the engine's messages, events reach disabled components too, so a handler
            // can switch behaviour on in response.
            for (std::size_t k = 0; k < t->components().size(); ++k) {
                Component& comp = *t->components()[k];
                if (e.pair.trigger) {
                    if (e.kind == EventKind::enter) comp.onTriggerEnter(other);
                    if (e.kind == EventKind::exit) comp.onTriggerExit(other);
                } else {
                    if (e.kind == EventKind::enter) comp.onCollisionEnter(col);
                    if (e.kind == EventKind::stay) comp.onCollisionStay(col);
                    if (e.kind == EventKind::exit) comp.onCollisionExit(col);
                }
                if (!t->activeInHierarchy()) break;
            }
        }
    }
};

bool rayTestInternal(PhysicsWorld& w, Vector3 from, Vector3 to, const btCollisionObject* skip, RaycastHit& hit) {
    return impl(w).rayTest(toBt(from), toBt(to), false, nullptr, skip, hit);
}

// --- the system ----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
    gContactAddedCallback = adjustInternalEdges;
    btDiscreteDynamicsWorld& w = impl_->world;
    w.setGravity(toBt(impl_->gravity));
    w.getSolverInfo().m_numIterations = 10;
    w.getSolverInfo().m_splitImpulse = 1;
    w.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    // Components that outlive the world forget it.
    for (Collider* c : std::vector<Collider*>(m.colliders)) remove(*c);
    for (auto* b : std::vector<Rigidbody::Impl*>(m.bodies)) remove(b->owner);
    for (WheelCollider* w : std::vector<WheelCollider*>(m.wheels)) remove(*w);
    for (Joint* j : std::vector<Joint*>(m.joints)) remove(*j);
}

btDiscreteDynamicsWorld& bullet(PhysicsWorld& w) { return impl(w).world; }

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(Vector3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g));
    // Bullet's own setGravity reaches active bodies only; this loop gives sleeping ones the new
    // value as well.
    for (auto* b : impl_->bodies) {
        if (b->gravity) b->body->setGravity(toBt(g));
    }
}

void PhysicsWorld::structureChanged() { impl_->structureDirty = true; }

void PhysicsWorld::add(Rigidbody& rb) {
    Rigidbody::Impl& b = impl(rb);
    if (b.world) return;
    b.world = this;
    b.compoundDirty = true;
    impl_->bodies.push_back(&b);
    impl_->structureDirty = true;
}

void PhysicsWorld::remove(Rigidbody& rb) {
    Impl& m = *impl_;
    Rigidbody::Impl& b = impl(rb);
    if (b.world != this) return;
    m.releaseJointsOf(rb);  // before the body leaves Bullet: a constraint must not outlive it
    for (Collider* c : std::vector<Collider*>(b.solids)) m.detach(*c);
    for (Collider* c : std::vector<Collider*>(b.triggers)) m.detach(*c);
    if (b.inBullet) m.world.removeRigidBody(b.body.get());
    b.inBullet = false;
    b.world = nullptr;
    std::erase(m.bodies, &b);
    for (WheelCollider* w : m.wheels) {
        if (impl(*w).body == &rb) impl(*w).body = nullptr;
    }
    m.structureDirty = true;
}

void PhysicsWorld::add(Collider& c) {
    if (impl(c).world) return;
    impl(c).world = this;
    impl_->colliders.push_back(&c);
    impl_->structureDirty = true;
}

void PhysicsWorld::remove(Collider& c) {
    if (impl(c).world != this) return;
    impl_->detach(c);
    impl(c).world = nullptr;
    std::erase(impl_->colliders, &c);
    impl_->structureDirty = true;
}

void PhysicsWorld::add(WheelCollider& w) {
    if (impl(w).world) return;
    impl(w).world = this;
    impl_->wheels.push_back(&w);
    impl_->structureDirty = true;
}

void PhysicsWorld::remove(WheelCollider& w) {
    WheelCollider::Impl& wi = impl(w);
    if (wi.world != this) return;
    wi.world = nullptr;
    wi.body = nullptr;
    wi.grounded = false;
    wi.hit = {};
    std::erase(impl_->wheels, &w);
}

void PhysicsWorld::add(Joint& j) {
    if (impl(j).world) return;
    impl(j).world = this;
    impl_->joints.push_back(&j);
    impl_->structureDirty = true;
}

void PhysicsWorld::remove(Joint& j) {
    if (impl(j).world != this) return;
    impl_->release(j);
    impl(j).world = nullptr;
    std::erase(impl_->joints, &j);
}

void PhysicsWorld::physicsStep(float dt) {
    if (!(dt > 0)) return;
    Impl& m = *impl_;
    m.syncStructure();
    m.syncIn(dt);
    for (WheelCollider* w : m.wheels) {
        Rigidbody* b = impl(*w).body;
        if (b && impl(*b).world == this && !b->isKinematic()) {
            impl(*b).wheels.push_back(w);
        } else {
            impl(*w).grounded = false;
        }
    }
    for (auto* b : m.bodies) {
        if (b->wheels.empty()) continue;
        if (b->body->getActivationState() != DISABLE_DEACTIVATION) b->body->forceActivationState(DISABLE_DEACTIVATION);
        solveWheels(*this, *b, dt);
        b->wheels.clear();
    }
    m.world.stepSimulation(dt, 0);
    m.syncOut();
    m.updateMovedBoxes();
    m.dispatchEvents();
}

void PhysicsWorld::beginFrame() { impl_->syncStructure(); }

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers,
                           const SceneObject* ignore) {
    Vector3 dir = direction.normalized();
    // A direction with no length has no normalized form near length 1, and the test against 0.5
    // tells the two apart.
    if (dir.sqrLength() < 0.5f || !(maxDistance > 0)) return false;
    // An infinite distance would give an end point that is not finite; the cap keeps the fractions
    // meaningful.
    float len = std::min(maxDistance, 1e6f);
    return impl_->rayTest(toBt(origin), toBt(origin + dir * len), hitTriggers, ignore, nullptr, hit);
}

void PhysicsWorld::debugDraw(PhysicsDebugDraw& out, unsigned what) {
    Impl& m = *impl_;
    int mode = 0;
    if (what & debugdraw::colliders) mode |= btIDebugDraw::DBG_DrawWireframe;
    if (what & debugdraw::contacts) mode |= btIDebugDraw::DBG_DrawContactPoints;
    if (mode) {
        DrawAdapter adapter(out, mode);
        m.world.setDebugDrawer(&adapter);
        m.world.debugDrawWorld();
        m.world.setDebugDrawer(nullptr);
    }
    if (what & debugdraw::wheels) {
        for (WheelCollider* w : m.wheels) {
            const WheelCollider::Impl& wi = impl(*w);
            out.line(wi.castFrom, wi.castTo, Color(1, 1, 0));
            if (!wi.grounded) continue;
            out.line(wi.hit.point, wi.hit.point + wi.hit.normal * 0.5f, Color(0, 1, 0));
            out.line(wi.hit.point, wi.hit.point + wi.hit.forwardDir * 0.3f, Color(0, 0, 1));
            out.line(wi.hit.point, wi.hit.point + wi.hit.sidewaysDir * 0.3f, Color(1, 0, 0));
        }
    }
}

}  // namespace engine
