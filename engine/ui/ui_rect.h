// Where a UI element sits in its parent's rectangle. Canvas units are pixels of the canvas's
// reference resolution; x grows to the right and y grows DOWN, (0, 0) is the parent's top-left
// corner. Anchors and pivot are fractions of the parent's and own rectangle: (0, 0) top-left,
// (1, 1) bottom-right.
//
// The anchors span a region of the parent; the element's size is that span plus sizeDelta, and
// its pivot sits at anchoredPosition from the anchors' reference point (the anchors' span at
// the pivot's fractions). With both anchors at one point, sizeDelta is simply the size. The
// object's local Z rotation (degrees, counter-clockwise on screen) and X/Y scale turn and scale
// the element and its children about the pivot.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on the top-left, excluded on the bottom-right, so neighbours never share a
    // point.
    bool contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    bool operator==(const Rect&) const = default;
};

class UiRect : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Anchored at one point of the parent (anchor and pivot alike), e.g. {1, 0} for the
    // top-right corner; `offset` moves it from there.
    UiRect& place(Vector2 anchor, Vector2 offset, Vector2 size) {
        anchorMin = anchorMax = pivot = anchor;
        anchoredPosition = offset;
        sizeDelta = size;
        return *this;
    }
    // Fills the parent less the given margins.
    UiRect& stretch(float left = 0, float top = 0, float right = 0, float bottom = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        pivot = {0.5f, 0.5f};
        sizeDelta = {-(left + right), -(top + bottom)};
        anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
        return *this;
    }
};

// The element's rectangle in its parent's space, before its rotation and scale.
inline Rect layoutRect(const UiRect& t, const Rect& parent) {
    float ax0 = parent.x + parent.width * t.anchorMin.x;
    float ay0 = parent.y + parent.height * t.anchorMin.y;
    float ax1 = parent.x + parent.width * t.anchorMax.x;
    float ay1 = parent.y + parent.height * t.anchorMax.y;
    float w = (ax1 - ax0) + t.sizeDelta.x;
    float h = (ay1 - ay0) + t.sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * t.pivot.x + t.anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * t.pivot.y + t.anchoredPosition.y;
    return {px - w * t.pivot.x, py - h * t.pivot.y, w, h};
}

}  // namespace engine
