// Vectors, quaternions and the small helpers game code expects.
//
// Coordinates are left-handed: X right, Y up, Z forward. Angles in the API are degrees.
// Euler angles apply roll (Z) first, then pitch (X), then yaw (Y) and read back in 0..360.
// A positive pitch looks down, a positive yaw turns right.
#pragma once

#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kEpsilon = 1e-6f;

// --- scalar helpers -------------------------------------------------------------------------

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
// t is clamped to 0..1.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// 0..1 position of v between a and b, clamped; 0 when a == b.
float inverseLerp(float a, float b, float v);
// t wrapped into 0..length, also for negative t (repeat(-1, 360) == 359).
float repeat(float t, float length);
// Shortest signed difference from angle a to b, in -180..180.
float deltaAngle(float a, float b);
// Lerp along the shortest way round, so lerpAngle(350, 10, 0.5) == 360 (== 0).
float lerpAngle(float a, float b, float t);
// Moves current towards target by at most maxDelta, never past it.
float moveTowards(float current, float target, float maxDelta);
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// --- vectors ---------------------------------------------------------------------------------

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    bool operator==(const Vector2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(const Vector3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrLength() const { return x * x + y * y + z * z; }
    // Unit vector, or zero for a (near) zero vector.
    Vector3 normalized() const;
};

// The scene's transforms ask these many times a frame: here, so that they inline.
inline Vector3 Vector3::normalized() const {
    float len = length();
    return len > 1e-5f ? *this / len : Vector3::zero();
}

inline Vector3 operator*(float s, Vector3 v) { return v * s; }
inline float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vector3 a, Vector3 b) { return (a - b).length(); }
// t is clamped to 0..1.
Vector3 lerp(Vector3 a, Vector3 b, float t);
Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistance);
// Unsigned angle between two directions, degrees 0..180.
float angle(Vector3 from, Vector3 to);
// Turns direction current towards target by at most maxRadians, and changes its length by at
// most maxLengthDelta.
Vector3 rotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxLengthDelta);
Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal);

// --- quaternions -----------------------------------------------------------------------------

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Degrees; roll (z) applied first, then pitch (x), then yaw (y).
    static Quaternion euler(float pitch, float yaw, float roll);
    static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion angleAxis(float degrees, Vector3 axis);
    // Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible;
    // identity for a zero forward.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion fromToRotation(Vector3 from, Vector3 to);

    // Euler angles in degrees, each in 0..360.
    Vector3 eulerAngles() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    bool operator==(const Quaternion&) const = default;
};

inline Quaternion Quaternion::normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < kEpsilon) return identity();
    return {x / len, y / len, z / len, w / len};
}

inline Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

float dot(Quaternion a, Quaternion b);
// Angle in degrees between two rotations, 0..180.
float angle(Quaternion a, Quaternion b);
// Spherical interpolation along the shorter arc; t clamped to 0..1.
Quaternion slerp(Quaternion a, Quaternion b, float t);
Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);

// --- colours ---------------------------------------------------------------------------------

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB.
    static constexpr Color hex(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
    }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};
Color lerp(Color a, Color b, float t);

// --- 4x4 matrices (column-major, column vectors) ---------------------------------------------

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 identity() { return {}; }
    static Matrix4 trs(Vector3 position, Quaternion rotation, Vector3 scale);
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 transformPoint(Vector3 p) const;
    Vector3 transformVector(Vector3 v) const;
    // General inverse; identity for a singular matrix.
    Matrix4 inverse() const;
};

}  // namespace engine
