// A checked, generation-counted reference to a scene object. It reads as empty once the object
// has been destroyed, so it is safe to keep across frames (a raw pointer is not).
#pragma once

#include <cstdint>

namespace engine {

class Scene;
class SceneObject;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const SceneObject* object);  // NOLINT: a pointer converts to its reference

    // The object, or nullptr when the reference is empty or the object is gone.
    SceneObject* get() const;
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const {
        return scene_ == o.scene_ && index_ == o.index_ && generation_ == o.generation_;
    }

private:
    Scene* scene_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
