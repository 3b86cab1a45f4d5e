#include "race/name_tag_size.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace rovanta {

float cappedTagScale(float scale, float height, float distance, float fovDegrees, float maxShare) {
    const float view = 2 * std::max(distance, 0.0f) * std::tan(fovDegrees * 0.5f * engine::kDeg2Rad);
    const float most = maxShare * view / height;
    return std::min(scale, most);
}

void NameTagSize::onAfterFrame() {
    auto* renderer = engine().system<engine::Renderer>();
    if (!renderer) return;
    // The nearest camera is the one the tag could fill.
    const engine::Vector3 at = object().position();
    const engine::Camera* nearest = nullptr;
    float best = 0;
    for (const engine::Camera* c : renderer->registry().cameras) {
        const float d = (c->object().position() - at).length();
        if (!nearest || d < best) {
            nearest = c;
            best = d;
        }
    }
    if (!nearest) return;
    // Its size on screen goes with its depth in the view, not its distance.
    const float depth = engine::dot(at - nearest->object().position(), nearest->object().forward());
    if (depth <= 0) return;  // behind the camera: not seen
    const float s = cappedTagScale(scale, height, depth, nearest->fieldOfView, maxShare);
    object().setLocalScale({s, s, s});
    if (auto* canvas = object().getComponent<engine::Canvas>()) canvas->setEnabled(!inTopBar(*nearest, *canvas));
}

bool NameTagSize::inTopBar(const engine::Camera& camera, const engine::Canvas& canvas) const {
    auto* renderer = engine().system<engine::Renderer>();
    const int w = renderer->width(), h = renderer->height();
    const engine::PixelRect view = camera.pixelRect(w, h);
    if (view.width <= 0 || view.height <= 0) return false;
    // The tag's top edge, in pixels from the top of the screen.
    const float half = height * 0.5f * object().lossyScale().y;
    const engine::Vector3 top = camera.worldToViewportPoint(
        object().position() + object().up() * half, static_cast<float>(view.width) / static_cast<float>(view.height));
    const float fromTop =
        static_cast<float>(h) - (static_cast<float>(view.y) + top.y * static_cast<float>(view.height));
    // A world canvas scales with the window by the same rule as the race screens.
    return fromTop < topBar * canvas.scaleFactor(w, h);
}

}  // namespace rovanta
