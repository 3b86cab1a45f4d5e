// An engine with a memory store, for tests of small components: each made on an object of its
// own, built inactive so that `fill` sets its values before it starts; frames of 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/memory_store.h"

namespace testsupport {

class ComponentTest : public ::testing::Test {
protected:
    engine::Engine engine{1};
    engine::MemoryStore& store = engine.addSystem<engine::MemoryStore>();
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) engine.runFrame(0.02f);
    }
    template <typename C>
    C& made(const std::function<void(C&)>& fill = {}) {
        engine::SceneObject& o = engine.scene().create("thing");
        o.setActive(false);
        C& c = o.addComponent<C>();
        if (fill) fill(c);
        o.setActive(true);
        return c;
    }
};

}  // namespace testsupport
