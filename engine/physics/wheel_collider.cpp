#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

// --- friction curve --------------------------------------------------------------------------

namespace {

// The curve's shape for stiffness 1: Hermite pieces through (0, 0), the extremum and the
// asymptote, with zero slope at both knots, flat beyond the asymptote.
float curveShape(const TyreFrictionCurve& c, float slip) {
    float v = std::fabs(slip);
    float xe = std::max(c.extremumSlip, 1e-6f);
    float xa = std::max(c.asymptoteSlip, xe + 1e-6f);
    float f;
    if (v < xe) {
        float a = v / xe;
        f = c.extremumValue * (a + a * a - a * a * a);
    } else if (v < xa) {
        float a = (v - xe) / (xa - xe);
        f = c.extremumValue + (c.asymptoteValue - c.extremumValue) * (3 * a * a - 2 * a * a * a);
    } else {
        f = c.asymptoteValue;
    }
    return slip < 0 ? -f : f;
}

// Stiffness may be huge or +inf (a game dividing by a factor that starts at 0): the result is
// then ±inf, never NaN.
float curveForce(const TyreFrictionCurve& c, float slip) {
    if (!(c.stiffness > 0)) return 0;  // also NaN
    float f = curveShape(c, slip);
    return f == 0 ? 0 : f * c.stiffness;
}

// The stiffness the tyre works with: a real tyre has no unlimited grip, so a huge or infinite
// stiffness gives at most `cap` times the curve (traction about μ·N), never a velocity lock.
float gripStiffness(const TyreFrictionCurve& c, float cap) {
    if (!(c.stiffness > 0)) return 0;
    return std::min(c.stiffness, std::max(0.0f, cap));
}

// The impulse a force `f` gives over `h`, no larger than `cancel` (the impulse that takes the
// slip velocity to zero) and in its direction.
float clampImpulse(float f, float h, float cancel) {
    if (cancel == 0 || !(std::fabs(f) >= 0)) return 0;
    float mag = std::min(std::fabs(f) * h, std::fabs(cancel));
    return cancel > 0 ? mag : -mag;
}

// Velocities of one body, integrated privately through the wheel sub-steps.
struct BodyState {
    btVector3 v, w, com, linearFactor;
    float invMass = 0;
    btMatrix3x3 invInertia;

    btVector3 velocityAt(const btVector3& rel) const { return v + w.cross(rel); }
    void applyImpulse(const btVector3& j, const btVector3& rel) {
        v += j * linearFactor * invMass;
        w += invInertia * rel.cross(j);
    }
    // Inverse effective mass of the body at rel along the unit direction d.
    float inverseMass(const btVector3& rel, const btVector3& d) const {
        btVector3 rd = rel.cross(d);
        return invMass * (d * linearFactor).dot(d) + rd.dot(invInertia * rd);
    }
};

struct WheelState {
    WheelCollider* wheel;
    bool contact = false;
    btVector3 point, normal, up, forward, sideways;
    float upDotNormal = 1;
    float x = 0;  // compression, m
    float sprungMass = 0;
    btRigidBody* ground = nullptr;
    btVector3 groundVelocity{0, 0, 0};
    btVector3 impulse{0, 0, 0};
    float load = 0;  // N along the normal in the current sub-step
    float loadSum = 0;
    float longSlip = 0, latSlip = 0;
    RaycastHit hit;
};

}  // namespace

float TyreFrictionCurve::evaluate(float slip) const { return curveForce(*this, slip); }

// --- the solver --------------------------------------------------------------------------------
//
// Per physics step: one ray per wheel finds the ground plane; then the step is cut into
// sub-steps in which suspension, tyre friction and wheel spin act on a private copy of the
// body's velocities (the compression follows the predicted motion); the net change is written
// back once and Bullet integrates it with everything else. Friction impulses never exceed what
// cancels the slip, so stiff or infinite tyres behave as velocity constraints.

void solveWheels(PhysicsWorld& world, Rigidbody::Impl& body, float h) {
    btRigidBody& rb = *body.body;
    const int subSteps = std::max(1, world.wheelSubSteps);
    const float hs = h / static_cast<float>(subSteps);
    const btVector3 gravity = rb.getGravity();
    const float g = gravity.length();

    BodyState s;
    s.v = rb.getLinearVelocity();
    s.w = rb.getAngularVelocity();
    s.com = rb.getCenterOfMassPosition();
    s.linearFactor = rb.getLinearFactor();
    s.invMass = rb.getInvMass();
    s.invInertia = rb.getInvInertiaTensorWorld();

    std::vector<WheelState> states;
    states.reserve(body.wheels.size());
    const Pose bodyPose = poseIn(body.owner.object(), Vector3::zero(), nullptr);
    const btVector3 bodyForward = toBt(bodyPose.rotation * Vector3::forward());
    std::vector<float> along;
    for (WheelCollider* w : body.wheels) {
        WheelState ws;
        ws.wheel = w;
        WheelCollider::Impl& wi = impl(*w);
        Pose pose = poseIn(w->object(), Vector3::zero(), nullptr);
        Vector3 up = pose.rotation * Vector3::up();
        Vector3 right = pose.rotation * Vector3::right();
        Vector3 top = poseIn(w->object(), w->center, nullptr).position;  // wheel centre, fully compressed
        float r = std::max(0.01f, w->radius);
        float travel = std::max(0.0f, w->suspensionDistance);
        wi.castFrom = top + up * r;
        wi.castTo = wi.castFrom - up * (travel + 2 * r);
        along.push_back((toBt(top) - s.com).dot(bodyForward));
        ws.up = toBt(up);
        if (rayTestInternal(world, wi.castFrom, wi.castTo, &rb, ws.hit)) {
            btVector3 n = toBt(ws.hit.normal);
            float ndu = n.dot(ws.up);
            if (ndu > 0.05f) {
                btVector3 extended = toBt(top) - ws.up * travel;
                ws.x = (r - (extended - toBt(ws.hit.point)).dot(n)) / ndu;
                ws.contact = ws.x >= 0;
                ws.normal = n;
                ws.upDotNormal = ndu;
                ws.point = extended + ws.up * ws.x - n * r;
                btVector3 long0 = toBt(right).cross(n);
                if (long0.length2() > 1e-6f) {
                    long0.normalize();
                    btVector3 lat0 = n.cross(long0);
                    float steer = w->steerAngle * kDeg2Rad;
                    ws.forward = long0 * std::cos(steer) + lat0 * std::sin(steer);
                    ws.sideways = lat0 * std::cos(steer) - long0 * std::sin(steer);
                } else {
                    ws.forward = ws.sideways = btVector3(0, 0, 0);
                }
                if (Rigidbody* gb = ws.hit.rigidbody) {
                    ws.groundVelocity = toBt(gb->pointVelocity(ws.hit.point));
                    if (!gb->isKinematic()) ws.ground = impl(*gb).body.get();
                }
            }
        }
        states.push_back(ws);
    }

    // Sprung masses: the body's mass shared so that the wheels' loads balance about the centre
    // of mass along the body's length (two wheels: m_front = M·b/(a+b)).
    {
        const float mass = body.mass;
        const float n = static_cast<float>(states.size());
        float z1 = 0, z2 = 0;
        for (float z : along) {
            z1 += z;
            z2 += z * z;
        }
        float den = n * z2 - z1 * z1;
        for (std::size_t i = 0; i < states.size(); ++i) {
            float m = den > 1e-6f ? mass * (z2 - z1 * along[i]) / den : mass / n;
            states[i].sprungMass = std::max(0.0f, m);
        }
    }

    for (int step = 0; step < subSteps; ++step) {
        // Gravity first, so the tyres have the last word: a parked body ends the step at rest.
        s.v += gravity * hs;

        // Suspension of every wheel from the same state, then applied together: applied one
        // by one, the first wheel's push pitches the body for the second wheel's tyre, and the
        // two tyres then fight each other (a parked body creeps).
        for (WheelState& ws : states) {
            ws.load = 0;
            if (!ws.contact || ws.x < 0) continue;
            WheelCollider& w = *ws.wheel;
            const float travel = std::max(0.0f, w.suspensionDistance);
            const btVector3 rel = ws.point - s.com;
            btVector3 vp = s.velocityAt(rel) - ws.groundVelocity;
            // Preloaded so that the sprung mass rests at the target position.
            const JointSpring& sp = w.suspensionSpring;
            float rate = -vp.dot(ws.normal) / ws.upDotNormal;
            float jounce = ws.x - sp.targetPosition * travel;
            float fs = std::max(0.0f, ws.sprungMass * g + sp.spring * jounce) + sp.damper * rate;
            ws.load = std::max(0.0f, fs) * ws.upDotNormal;
        }
        for (WheelState& ws : states) {
            if (ws.load <= 0) continue;
            const btVector3 rel = ws.point - s.com;
            btVector3 jn = ws.normal * (ws.load * hs);
            s.applyImpulse(jn, rel);
            ws.impulse += jn;
        }
        for (WheelState& ws : states) {
            if (!ws.contact || ws.x < ws.wheel->suspensionDistance) continue;
            // Bump stop: no closing speed past full compression.
            const btVector3 rel = ws.point - s.com;
            float vn = (s.velocityAt(rel) - ws.groundVelocity).dot(ws.normal);
            if (vn < 0) {
                float stop = -vn / s.inverseMass(rel, ws.normal);
                s.applyImpulse(ws.normal * stop, rel);
                ws.impulse += ws.normal * stop;
                ws.load += stop / hs;
            }
        }

        for (WheelState& ws : states) {
            WheelCollider& w = *ws.wheel;
            WheelCollider::Impl& wi = impl(w);
            const float r = std::max(0.01f, w.radius);
            const float inertia = std::max(1e-3f, 0.5f * w.mass * r * r);
            const float motor = std::isfinite(w.motorTorque) ? w.motorTorque : 0.0f;
            const float brake = std::isfinite(w.brakeTorque) ? std::max(0.0f, w.brakeTorque) : 0.0f;
            const float load = ws.load;
            float jx = 0;       // tyre impulse along the rolling direction
            float rolling = 0;  // N·m of rolling resistance, from this sub-step's load
            bool held = false;

            if (ws.contact && ws.x >= 0) {
                ws.loadSum += load;
                rolling = std::max(0.0f, w.rollingResistance) * load * r;
                const btVector3 rel = ws.point - s.com;
                if (ws.forward.length2() > 0 && load > 0) {
                    btVector3 vp = s.velocityAt(rel) - ws.groundVelocity;
                    float vl = vp.dot(ws.forward);
                    float vs = vp.dot(ws.sideways);
                    float surface = wi.omega * r;
                    float u = surface - vl;
                    bool torqued = motor != 0 || brake > 0;
                    float longSlip = torqued ? u / (std::max(std::fabs(vl), std::fabs(surface)) + 0.1f)
                                             : u / std::max({4.0f, std::fabs(vl), std::fabs(surface)});
                    float latSlip = std::atan(vs / (std::fabs(vl) + 1));
                    if (std::fabs(longSlip) < 1e-5f) longSlip = 0;
                    if (std::fabs(latSlip) < 1e-5f) latSlip = 0;
                    ws.longSlip = longSlip;
                    ws.latSlip = latSlip;

                    const TyreFrictionCurve& ff = w.forwardFriction;
                    const TyreFrictionCurve& sf = w.sidewaysFriction;
                    const float kf = gripStiffness(ff, w.maxFrictionStiffness);
                    const float ks = gripStiffness(sf, w.maxFrictionStiffness);
                    held = brake > std::fabs(motor) && wi.omega == 0 && std::sqrt(vl * vl + vs * vs) < 0.2f;
                    if (held) {
                        // A braked wheel at (near) rest holds the ground: cancel the sliding
                        // outright, up to the grip, instead of letting the curve creep.
                        btVector3 vt = ws.forward * vl + ws.sideways * vs;
                        float speed = vt.length();
                        if (speed > 1e-7f) {
                            btVector3 dir = vt / speed;
                            float grip = std::max(0.0f, ff.extremumValue) * kf * load * hs;
                            float j = std::min(speed / s.inverseMass(rel, dir), grip);
                            s.applyImpulse(dir * -j, rel);
                            ws.impulse += dir * -j;
                        }
                    } else {
                        float fx = kf > 0 ? curveShape(ff, longSlip) * kf * load : 0.0f;
                        float fy = ks > 0 ? -curveShape(sf, latSlip) * ks * load : 0.0f;
                        // Combined slip: the two forces share one friction ellipse.
                        float fxMax = std::max(0.0f, ff.extremumValue) * kf * load;
                        float fyMax = std::max(0.0f, sf.extremumValue) * ks * load;
                        float ex = fxMax > 0 ? fx / fxMax : 0;
                        float ey = fyMax > 0 ? fy / fyMax : 0;
                        float e2 = ex * ex + ey * ey;
                        if (e2 > 1) {
                            float k = 1 / std::sqrt(e2);
                            fx *= k;
                            fy *= k;
                        }
                        // Never more than what cancels the slip: no overshoot, whatever the step.
                        float cancelLong = u / (s.inverseMass(rel, ws.forward) + r * r / inertia);
                        float cancelLat = -vs / s.inverseMass(rel, ws.sideways);
                        jx = clampImpulse(fx, hs, cancelLong);
                        float jy = clampImpulse(fy, hs, cancelLat);
                        btVector3 j = ws.forward * jx + ws.sideways * jy;
                        s.applyImpulse(j, rel);
                        ws.impulse += j;
                    }
                }
            }
            if (held) continue;

            // Wheel spin: motor and tyre first, then a Coulomb brake that can lock the wheel but
            // never turn it backwards, then a little damping so a free wheel slows down.
            float omega = wi.omega + (motor * hs - jx * r) / inertia;
            const float hold = brake + rolling;
            if (std::fabs(omega) * inertia / hs <= hold) {
                omega = 0;
            } else {
                omega -= (omega > 0 ? 1.0f : -1.0f) * hold * hs / inertia;
            }
            omega /= 1 + std::max(0.0f, w.wheelDampingRate) * hs / inertia;
            wi.omega = std::isfinite(omega) ? omega : 0.0f;
        }

        // The compression follows the predicted motion of each contact point.
        for (WheelState& ws : states) {
            if (!ws.contact || ws.x < 0) continue;
            const btVector3 rel = ws.point - s.com;
            ws.x += (-(s.velocityAt(rel) - ws.groundVelocity).dot(ws.normal) / ws.upDotNormal) * hs;
        }
    }

    // Bullet adds gravity itself in its step.
    btVector3 v = s.v - gravity * h;
    if (std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()) && std::isfinite(s.w.x()) &&
        std::isfinite(s.w.y()) && std::isfinite(s.w.z())) {
        rb.setLinearVelocity(v);
        rb.setAngularVelocity(s.w);
    }

    for (WheelState& ws : states) {
        WheelCollider& w = *ws.wheel;
        WheelCollider::Impl& wi = impl(w);
        const float travel = std::max(0.0f, w.suspensionDistance);
        wi.spinDegrees = repeat(wi.spinDegrees + wi.omega * h * kRad2Deg, 360.0f);
        wi.grounded = ws.contact;
        if (!ws.contact) {
            wi.compression = 0;
            wi.hit = {};
            continue;
        }
        wi.compression = clamp(ws.x, 0.0f, travel);
        if (ws.ground) {
            ws.ground->activate();
            ws.ground->applyImpulse(-ws.impulse, ws.point - ws.ground->getCenterOfMassPosition());
        }
        WheelHit& hit = wi.hit;
        hit.point = fromBt(ws.point);
        hit.normal = fromBt(ws.normal);
        hit.forwardDir = fromBt(ws.forward);
        hit.sidewaysDir = fromBt(ws.sideways);
        hit.force = ws.loadSum / static_cast<float>(subSteps);
        hit.forwardSlip = -ws.longSlip;
        hit.sidewaysSlip = ws.latSlip;
        hit.collider = ws.hit.collider;
        hit.object = ws.hit.object;
    }
}

// --- the component -----------------------------------------------------------------------------

WheelCollider::WheelCollider() : impl_(std::make_unique<Impl>()) {}

WheelCollider::~WheelCollider() {
    if (impl_->world) impl_->world->remove(*this);
}

float WheelCollider::rpm() const { return impl_->omega * 60.0f / (2 * kPi); }
bool WheelCollider::isGrounded() const { return impl_->world && impl_->grounded; }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!isGrounded()) return false;
    hit = impl_->hit;
    return true;
}

void WheelCollider::getWorldPose(Vector3& position, Quaternion& rotation) const {
    Pose pose = poseIn(object(), center, nullptr);
    Vector3 up = pose.rotation * Vector3::up();
    float travel = std::max(0.0f, suspensionDistance);
    float compression = isGrounded() ? impl_->compression : 0.0f;
    position = pose.position - up * (travel - compression);
    rotation = (pose.rotation * Quaternion::angleAxis(steerAngle, Vector3::up()) *
                Quaternion::angleAxis(impl_->spinDegrees, Vector3::right()))
                   .normalized();
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    if (impl_->body) return impl_->body;
    return object().getComponentInParent<Rigidbody>();
}

void WheelCollider::onCreate() {}
void WheelCollider::onEnable() {
    if (auto* w = engine().system<PhysicsWorld>()) w->add(*this);
}
void WheelCollider::onDisable() {
    if (impl_->world) impl_->world->remove(*this);
    impl_->omega = 0;
}
void WheelCollider::onDestroy() {}

}  // namespace engine
