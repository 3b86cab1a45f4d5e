// How a surface looks. Materials are shared by pointer: changing one recolours every mesh that
// uses it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

struct Material {
    std::string name;
    Color color = Color::white();            // times the texture, the tint and the vertex colours
    std::shared_ptr<const Texture> texture;  // nullptr: plain colour
    Color tint = Color::white();
    Vector2 textureScale{1, 1};       // texture repeats per mesh uv unit
    bool lit = true;                  // false: drawn in its own colour (signs, lamps)
    Color emission = Color::black();  // added light, unaffected by the sun (glowing lights)
    bool transparent = false;         // alpha-blended, drawn after the opaque meshes
    bool doubleSided = false;
    bool flatShaded = false;  // each triangle in one colour: that of its last corner

    static std::shared_ptr<Material> make(std::string name, Color color, bool lit = true) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        m->lit = lit;
        return m;
    }
};

}  // namespace engine
