/*
 * Builds the matrices that take world points into camera and clip space, and lists enabled cameras
 * in the renderer's registry. worldToViewportPoint() chains view() and projection() on the CPU,
 * and pixelsOf() turns a fractional rectangle into whole pixels.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderer.h"

namespace engine {

Matrix4 perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(clamp(fieldOfViewDegrees, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    aspect = aspect > 0 ? aspect : 1;
    nearClip = std::max(nearClip, 1e-4f);
    // Keeps far beyond near, since the depth terms divide by their difference.
    farClip = std::max(farClip, nearClip * 1.001f);
    Matrix4 m;
    m.at(0, 0) = f / aspect;
    m.at(1, 1) = f;
    // Camera space looks along +Z, so w = +z and no flip is needed.
    m.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    m.at(2, 3) = -2 * farClip * nearClip / (farClip - nearClip);
    m.at(3, 2) = 1;
    m.at(3, 3) = 0;
    return m;
}

Matrix4 orthographicPixels(int width, int height) {
    Matrix4 m;
    m.at(0, 0) = 2.0f / static_cast<float>(std::max(1, width));
    // Negative to turn y downwards: at height 720, y = 0 lands on 1 and y = 720 on -1.
    m.at(1, 1) = -2.0f / static_cast<float>(std::max(1, height));
    m.at(0, 3) = -1;
    m.at(1, 3) = 1;
    return m;
}

Matrix4 Camera::projection(float aspect) const { return perspective(fieldOfView, aspect, nearClip, farClip); }

Matrix4 Camera::view() const {
    return Matrix4::trs(object().drawnPosition(), object().drawnRotation(), Vector3::one()).inverse();
}

PixelRect pixelsOf(ViewportRect rect, int width, int height) {
    float x0 = clamp01(rect.x), y0 = clamp01(rect.y);
    float x1 = clamp01(rect.x + rect.width), y1 = clamp01(rect.y + rect.height);
    auto px = [](float v, int size) { return static_cast<int>(std::lround(v * static_cast<float>(size))); };
    PixelRect r;
    r.x = px(x0, width);
    r.y = px(y0, height);
    // Both edges are rounded before subtracting, so neighbours share an edge: two halves of 101
    // pixels become 0 to 51 and 51 to 101, without gap or overlap.
    r.width = std::max(0, px(x1, width) - r.x);
    r.height = std::max(0, px(y1, height) - r.y);
    return r;
}

Vector3 Camera::worldToViewportPoint(Vector3 world, float aspect) const {
    Vector3 v = view().transformPoint(world);
    Matrix4 p = projection(aspect);
    float w = v.z;
    // Avoids dividing by zero in the camera's plane. Points behind keep a negative w, which
    // mirrors their x and y, so check the returned z first.
    if (std::fabs(w) < kEpsilon) w = kEpsilon;
    float cx = p.at(0, 0) * v.x / w, cy = p.at(1, 1) * v.y / w;
    return {cx * 0.5f + 0.5f, cy * 0.5f + 0.5f, v.z};
}

void Camera::onEnable() {
    if (auto* r = engine().system<Renderer>()) r->registry().add(this);
}

// Takes back the pointer that onEnable() gave the registry.
void Camera::onDisable() {
    if (auto* r = engine().system<Renderer>()) r->registry().remove(this);
}

}  // namespace engine
