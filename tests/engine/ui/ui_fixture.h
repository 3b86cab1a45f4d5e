// A headless engine with the UI system and one screen canvas at the 1280x720 reference.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "tests/support/message_log.h"

// A headless stage for UI tests, built afresh for each test. The members initialise in the order
// they are declared and each uses the ones above it, so engine stays first and canvas comes before
// anything that parents to it.
class UiTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::UiSystem& ui = engine.addSystem<engine::UiSystem>(engine);
    engine::SceneObject& canvasObject = engine.scene().create("Canvas");
    engine::Canvas& canvas = canvasObject.addComponent<engine::Canvas>();
    engine::SceneObject& target = engine.scene().create("target");
    // Logs the five messages named here when they reach target. An entry is the message name plus
    // its argument if it has one, such as "lap 1" or plain "go".
    testsupport::MessageLog& recorder =
        target.addComponent<testsupport::MessageLog>("rrrr", "rroo", "go", "lap", "naam");

    engine::SceneObject& element(const std::string& name, engine::Vector2 anchor, engine::Vector2 offset,
                                 engine::Vector2 size, engine::SceneObject* parent = nullptr) {
        auto& o = engine.scene().create(name, parent ? parent : &canvasObject);
        o.addComponent<engine::UiRect>().place(anchor, offset, size);
        return o;
    }
    // Anchored to the canvas's top-left with its pivot in the middle, so center is a pixel
    // position at the reference size: the default size at {640, 360} covers x 540..740 and y
    // 320..400.
    engine::UiButton& button(const std::string& name, engine::Vector2 center, engine::Vector2 size = {200, 80},
                             engine::SceneObject* parent = nullptr) {
        auto& o = element(name, {0, 0}, {0, 0}, size, parent);
        auto& rt = *o.getComponent<engine::UiRect>();
        rt.pivot = {0.5f, 0.5f};
        rt.anchoredPosition = center;
        o.addComponent<engine::UiImage>().color = engine::Color(1, 0.6f, 0.1f, 1);
        return o.addComponent<engine::UiButton>();
    }
    // One frame with these pointers (pixels).
    void frame(std::vector<engine::UiPointer> pointers) {
        ui.setPointers(std::move(pointers));
        engine.runFrame(1.0f / 60);
    }
    void tap(engine::Vector2 at, int id = 0) {
        frame({{id, at, true}});
        frame({{id, at, false}});
    }
    // Flattens the batches into one list, losing their boundaries, so that a test can count
    // vertices or take the bounds of all that is drawn.
    std::vector<engine::OverlayVertex> paintVertices(int w = 1280, int h = 720) {
        std::vector<engine::OverlayBatch> out;
        ui.paint(out, w, h);
        std::vector<engine::OverlayVertex> all;
        for (auto& b : out) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
        return all;
    }
};
