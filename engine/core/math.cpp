#include "engine/core/math.h"

#include <algorithm>

namespace engine {

float inverseLerp(float a, float b, float v) {
    // A range narrower than kEpsilon counts as empty. A reversed range works: inverseLerp(10, 0,
    // 2.5) is -7.5 / -10 = 0.75.
    if (std::fabs(b - a) < kEpsilon) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // floor rounds down for negative t too: -1 / 360 floors to -1, giving -1 + 360 = 359. A tiny
    // negative t can round up to length itself.
    float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : r;  // guards the rounding case r == length
}

float deltaAngle(float a, float b) {
    // From 350 to 10, repeat(-340, 360) gives 20; from 10 to 350 it gives 340, which becomes -20.
    // Exactly half a turn stays +180.
    float d = repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// The result is not wrapped: lerpAngle(350, 10, 1) is 370.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the end value exact, so callers may compare for equality. A
    // negative maxDelta moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * clamp01(t); }

Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = target - current;
    float len = d.length();
    // The second test matters for a negative maxDistance, where coinciding points would otherwise
    // divide by zero.
    if (len <= maxDistance || len < kEpsilon) return target;
    return current + d / len * maxDistance;
}

float angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrLength() * to.sqrLength());
    if (denom < 1e-15f) return 0.0f;
    return std::acos(clamp(dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vector3 rotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxLengthDelta) {
    float curLen = current.length();
    float tgtLen = target.length();
    // A near-zero vector has no direction to turn, so the tip moves in a straight line instead.
    if (curLen < kEpsilon || tgtLen < kEpsilon) return moveTowards(current, target, maxLengthDelta);
    Vector3 from = current / curLen;
    Vector3 to = target / tgtLen;
    float between = std::acos(clamp(dot(from, to), -1.0f, 1.0f));
    float newLen = moveTowards(curLen, tgtLen, maxLengthDelta);
    if (between <= maxRadians) return to * newLen;
    Vector3 axis = cross(from, to);
    if (axis.sqrLength() < 1e-12f) {  // opposite directions: any perpendicular axis will do
        // World up serves unless from is itself nearly vertical, when the cross product would
        // vanish and leave no axis to turn about.
        axis = cross(from, std::fabs(from.y) < 0.99f ? Vector3::up() : Vector3::right());
    }
    // cross(from, to) is the axis about which a positive angle turns from towards to. angleAxis
    // normalises it and expects degrees.
    Vector3 dir = Quaternion::angleAxis(maxRadians * kRad2Deg, axis) * from;
    return dir * newLen;
}

Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) {
    float sq = planeNormal.sqrLength();
    // Dividing by the squared length lets the normal have any length: v (3, 4, 0) with normal (0,
    // 2, 0) subtracts 8 / 4 = 2 normals and leaves (3, 0, 0).
    if (sq < kEpsilon) return v;
    return v - planeNormal * (dot(v, planeNormal) / sq);
}

// --- quaternions -----------------------------------------------------------------------------

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // Rotating a vector applies the quaternion on both sides, hence half the angle: 90 degrees
    // about Y gives (0, 0.707, 0, 0.707).
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::euler(float pitch, float yaw, float roll) {
    return angleAxis(yaw, Vector3::up()) * angleAxis(pitch, Vector3::right()) * angleAxis(roll, Vector3::forward());
}

// Each branch takes the square root for a component that is large enough to divide by, with s
// being four times that component. Identity has trace 3, so s = 4 and w = 1; a half turn about Y
// has trace -1 and takes the y branch, with y = 1 and w = 0.
static Quaternion fromBasis(Vector3 x, Vector3 y, Vector3 z) {
    // Columns x, y, z form a rotation matrix.
    float trace = x.x + y.y + z.z;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
    } else if (x.x > y.y && x.x > z.z) {
        float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
        q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    } else if (y.y > z.z) {
        float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
        q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
    } else {
        float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
        q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = forward.normalized();
    // normalized() returns either a unit vector or zero, so 0.5 separates the two cases.
    if (z.sqrLength() < 0.5f) return identity();
    // The operand order matters: up x forward gives right, and forward x right gives up again. A
    // zero up also ends in the fallback below.
    Vector3 x = cross(up, z);
    if (x.sqrLength() < 1e-10f) {  // up parallel to forward: pick another reference
        x = cross(std::fabs(z.y) < 0.99f ? Vector3::up() : Vector3::forward(), z);
    }
    x = x.normalized();
    Vector3 y = cross(z, x);
    return fromBasis(x, y, z);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    float d = dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions the cross product and 1 + d both approach zero, so a half turn about
    // some perpendicular axis is used; up replaces right when a lies along X.
    if (d < -0.999999f) {
        Vector3 axis = cross(a, Vector3::right());
        if (axis.sqrLength() < 1e-6f) axis = cross(a, Vector3::up());
        return angleAxis(180.0f, axis);
    }
    Vector3 c = cross(a, b);
    // With sin and 1 + cos of the full angle, normalising yields the half-angle form without
    // trigonometry. Forward to right gives (0, 1, 0, 1), which becomes a 90 degree yaw. A zero
    // input gives identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

static float wrap360(float degrees) {
    float r = repeat(degrees, 360.0f);
    // Values a hair below 360 come from rounding; read them back as 0.
    return r > 359.9995f ? 0.0f : r;
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    Quaternion q = normalized();
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    // m12 is -sin(pitch). A pitch of -30 reads back as 330 after wrapping.
    float pitch = std::asin(clamp(-m12, -1.0f, 1.0f));
    float yaw, roll;
    // The entries used here all scale with cos(pitch), so near the vertical atan2 would see little
    // but rounding noise.
    if (std::fabs(m12) < 0.99999f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {  // looking straight up or down: fold the roll into the yaw
        float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        float m20 = 2 * (q.x * q.z - q.w * q.y);
        // Only the combined turn can be recovered here: euler(90, 30, 10) reads back as (90, 20,
        // 0).
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    }
    return {wrap360(pitch * kRad2Deg), wrap360(yaw * kRad2Deg), wrap360(roll * kRad2Deg)};
}

float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

float angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Rotations less
    // than about 0.16 degrees apart count as equal.
    float d = std::fabs(dot(a.normalized(), b.normalized()));
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quaternion slerp(Quaternion a, Quaternion b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {  // nearly equal: a normalised lerp is exact enough and stable
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float total = angle(from, to);
    // angle() returns 0 for nearly equal rotations, so this both avoids dividing by zero and snaps
    // to the target. With 90 degrees to go and maxDegrees 30, t is 1/3; a negative maxDegrees
    // stays at from, as slerp clamps t.
    if (total < kEpsilon) return to;
    return slerp(from, to, std::min(1.0f, maxDegrees / total));
}

Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// --- matrices --------------------------------------------------------------------------------

Matrix4 Matrix4::trs(Vector3 p, Quaternion q, Vector3 s) {
    Vector3 x = q * Vector3{s.x, 0, 0};
    Vector3 y = q * Vector3{0, s.y, 0};
    Vector3 z = q * Vector3{0, 0, s.z};
    Matrix4 r;
    r.m[0] = x.x;
    r.m[1] = x.y;
    r.m[2] = x.z;
    r.m[3] = 0;
    r.m[4] = y.x;
    r.m[5] = y.y;
    r.m[6] = y.z;
    r.m[7] = 0;
    r.m[8] = z.x;
    r.m[9] = z.y;
    r.m[10] = z.z;
    r.m[11] = 0;
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    r.m[15] = 1;
    return r;
}

// The product applies o first, then this matrix.
Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, c);
            r.at(row, c) = sum;
        }
    }
    return r;
}

Vector3 Matrix4::transformPoint(Vector3 p) const {
    // Takes the bottom row as 0, 0, 0, 1 and does no perspective divide.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4::transformVector(Vector3 v) const {
    // Leaves out the translation but keeps the scale, so lengths can change.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4 Matrix4::inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (std::fabs(det) < 1e-12f) return identity();
    Matrix4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine
