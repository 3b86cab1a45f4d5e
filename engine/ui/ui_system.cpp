/*
 * Turns the scene's canvases into a flat list of nodes, picks elements on it for pointers and
 * rays, drives buttons and input fields, and paints the list as triangle batches. layout()
 * rebuilds the list from the scene; picking, navigation and painting index into it, so a node
 * index holds only until the next layout. beginFrame() takes what the setters have queued, first
 * pointers, then held actions, navigation and typed input. paint() lays out again itself, so it
 * shows what the handlers changed. Nodes stand in drawing order: painting walks them forwards,
 * picking backwards.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_feed.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/utf8.h"

namespace engine {

// --- affine ----------------------------------------------------------------------------------

Affine2 Affine2::operator*(const Affine2& o) const {
    // The right-hand transform is applied first: in parent * child a point goes from the child's
    // space to the parent's, then on to the surface. The translation of `o` is therefore turned
    // and scaled by this matrix before tx and ty are added.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::inverse() const {
    float det = a * d - b * c;
    // An element scaled to zero on an axis has no inverse. With a zero linear part and a huge
    // offset each point lands at (1e30, 1e30), outside any ordinary rectangle, so such an element
    // is not picked and nothing is divided by zero.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};  // maps everything far away
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// The square root of the area factor, so uneven scales give their geometric mean: 2 across and 8
// down give 4. The absolute value keeps mirrored elements positive.
float Affine2::scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

namespace {

// Checks just the component's own switch, not whether the object is active; layoutChildren has
// dropped inactive objects before it asks.
template <typename T>
T* enabledComponent(const SceneObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

}  // namespace

// --- set-up and feeding ----------------------------------------------------------------------

UiSystem::UiSystem(Engine& engine, std::string regularFont, std::string boldFont) : engine_(engine) {
    // The bold face falls back to the regular file, so bold text still draws when its own font
    // can't be loaded. paintText draws nothing for a font that isn't loaded.
    regular_.load(regularFont);
    if (!bold_.load(boldFont)) bold_.load(regularFont);
    for (SceneObject* root : engine.scene().roots()) {
        for (Canvas* c : root->getComponentsInChildren<Canvas>(true)) addCanvas(*c);
    }
}

UiSystem::~UiSystem() = default;

// A zero or negative size, as a minimised window may report, leaves the last good one in place, so
// the canvas scale isn't worked out from an empty screen.
void UiSystem::setScreenSize(int width, int height) {
    if (width > 0 && height > 0) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
}

// Replaces the whole list, which stays in force from frame to frame until it is set again. A
// pointer left out of the new list counts as lifted in the next beginFrame().
void UiSystem::setPointers(std::vector<UiPointer> pointers) { pointers_ = std::move(pointers); }
void UiSystem::setRayPointers(std::vector<UiRayPointer> pointers) { rayPointers_ = std::move(pointers); }
// Text and keys share one queue, so a backspace typed between two letters reaches the field
// between them.
void UiSystem::typeText(std::string_view text) { typed_.emplace_back(std::string(text)); }
void UiSystem::pressKey(UiKey key) { typed_.emplace_back(key); }
void UiSystem::setHeldActions(std::vector<std::string> actions) { heldActions_ = std::move(actions); }
void UiSystem::navigate(UiNav key) { navigation_.push_back(key); }

// Turns a held stick into single steps. Nothing counts until one axis passes 0.5; the larger axis
// then decides, a tie going to the vertical: {0.6, 0.7} and {0.6, 0.6} both walk up. The stick's y
// grows upwards, unlike the canvas's.
void UiSystem::setNavigationStick(Vector2 stick) {
    std::optional<UiNav> direction;
    if (std::max(std::fabs(stick.x), std::fabs(stick.y)) > 0.5f) {
        if (std::fabs(stick.x) > std::fabs(stick.y)) {
            direction = stick.x > 0 ? UiNav::right : UiNav::left;
        } else {
            direction = stick.y > 0 ? UiNav::up : UiNav::down;
        }
    }
    // A step is taken just when the direction changes, so holding the stick walks once. Back at
    // the centre the stored direction is empty, which lets the same direction count again.
    if (direction && direction != stickDirection_) navigate(*direction);
    stickDirection_ = direction;
}

// Canvases are kept by their object, so adding one twice has no effect and layout() can drop those
// whose object is gone.
void UiSystem::addCanvas(Canvas& canvas) {
    ObjectRef ref(&canvas.object());
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    ObjectRef ref(&canvas.object());
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), ref), canvases_.end());
}

// Checked anew on each call, so a field that was hidden or disabled, or whose object is gone,
// stops receiving input without having to report it.
UiInputField* UiSystem::focusedField() const {
    SceneObject* o = focused_.get();
    UiInputField* f = o ? o->getComponent<UiInputField>() : nullptr;
    return f && f->focused_ && f->isActiveAndEnabled() ? f : nullptr;
}

// Takes the focus from the old field before giving it to the new one; null just clears it. The
// caret goes to the end, counted in characters and not bytes: a two-letter text with one accented
// letter takes three bytes in UTF-8 but puts the caret at 2. Focusing the same field again also
// moves its caret to the end.
void UiSystem::focus(UiInputField* field) {
    if (UiInputField* old = focusedField(); old && old != field) old->focused_ = false;
    focused_ = {};
    if (!field) return;
    field->focused_ = true;
    field->caret_ = static_cast<int>(utf8::length(field->text));
    focused_ = ObjectRef(&field->object());
}

// A button that is merely not interactable still counts here; reachable() is what keeps the walk
// and the submit key off it.
UiButton* UiSystem::focusedButton() const {
    SceneObject* o = focusedButton_.get();
    UiButton* b = o ? o->getComponent<UiButton>() : nullptr;
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

// --- layout ----------------------------------------------------------------------------------

void UiSystem::layout() {
    // Nodes hold plain pointers to objects and components, so the list is rebuilt from the scene
    // and not patched.
    frameCanvases_.clear();
    nodes_.clear();
    // Must come before the loop below, which follows each reference without a null check.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const ObjectRef& r) { return !r; }),
                    canvases_.end());
    std::vector<Canvas*> live;
    for (const ObjectRef& ref : canvases_) {
        Canvas* c = ref.get()->getComponent<Canvas>();
        if (c && c->isActiveAndEnabled()) live.push_back(c);
    }
    // Canvases of equal sortOrder keep the order in which they were added. Later ones are painted
    // over earlier ones and picked before them.
    std::stable_sort(live.begin(), live.end(), [](Canvas* x, Canvas* y) { return x->sortOrder < y->sortOrder; });

    for (Canvas* c : live) {
        SceneObject& o = c->object();
        CanvasFrame frame{c, &o, c->mode == CanvasMode::world, Matrix4::identity()};
        Affine2 root;
        Rect rect;
        if (frame.world) {
            // A world canvas takes its size from its UiRect if it has one, else from the reference
            // resolution; the anchors play no part, as there is no parent rectangle. The pivot
            // sits at the object's origin: 200 x 100 with a central pivot spans x from -100 to 100
            // and y from -50 to 50.
            Vector2 size = c->referenceResolution;
            Vector2 pivot{0.5f, 0.5f};
            if (auto* rt = o.getComponent<UiRect>()) size = rt->sizeDelta, pivot = rt->pivot;
            rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
            frame.toWorld = o.drawnLocalToWorld();  // on a moving body: with it, between physics steps
        } else {
            // The root transform scales canvas units to pixels, and the rectangle is the screen
            // measured in canvas units. A 1920 x 1080 screen at a scale of 1.5 gives children a
            // parent of 1280 x 720.
            float s = c->scaleFactor(screenWidth_, screenHeight_);
            root = {s, 0, 0, s, 0, 0};
            rect = {0, 0, screenWidth_ / s, screenHeight_ / s};
        }
        frameCanvases_.push_back(frame);
        // Starts at the canvas's children, so an image or button on the canvas object itself gets
        // no node. Control -1 means no button or field encloses them yet.
        layoutChildren(o, static_cast<int>(frameCanvases_.size()) - 1, root, rect, Color::white(), -1);
    }
}

// Adds each child before its own children and siblings in order, which makes the list the drawing
// order: a child lies over its parent, a later sibling over an earlier one. An inactive child
// takes its whole subtree out.
void UiSystem::layoutChildren(SceneObject& parent, int canvas, const Affine2& toSurface, const Rect& parentRect,
                              Color tint, int control) {
    for (SceneObject* child : parent.children()) {
        if (!child->activeInHierarchy()) continue;
        // A canvas further down draws as a canvas of its own.
        if (child->getComponent<Canvas>()) continue;
        Node n{};
        n.object = child;
        n.canvas = canvas;
        // Without a UiRect the child passes on its parent's space and rectangle unchanged, so a
        // plain object can group elements without moving them.
        n.toSurface = toSurface;
        n.local = parentRect;
        if (auto* rt = child->getComponent<UiRect>()) {
            Rect r = layoutRect(*rt, parentRect);
            // The local transform has its origin at the pivot, so rotation and scale act about it.
            // At a roll of 90 degrees the element's x axis becomes (0, -1), which points up on a
            // screen whose y grows down.
            float roll = child->localEulerAngles().z * kDeg2Rad;
            Vector3 s = child->localScale();
            float cs = std::cos(roll), sn = std::sin(roll);
            // Counter-clockwise on screen with y down.
            Affine2 local{
                cs * s.x, -sn * s.x, sn * s.y, cs * s.y, r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y};
            n.toSurface = toSurface * local;
            // The same rectangle seen from the pivot: 100 x 40 with a central pivot becomes {-50,
            // -20, 100, 40}. Children are laid out within it, and so turn and scale with the
            // element.
            n.local = {-rt->pivot.x * r.width, -rt->pivot.y * r.height, r.width, r.height};
        }
        n.image = enabledComponent<UiImage>(*child);
        n.text = enabledComponent<UiText>(*child);
        n.button = enabledComponent<UiButton>(*child);
        n.field = enabledComponent<UiInputField>(*child);
        n.tint = tint;
        // The tint multiplies down the tree, so a button's state colours its label and icons as
        // well.
        if (n.button) n.tint = n.tint * n.button->tint();
        // An input field has no disabled tint of its own here and borrows the default one of a
        // button.
        if (n.field && !n.field->interactable) n.tint = n.tint * UiButton{}.disabledTint;
        int index = static_cast<int>(nodes_.size());
        // The node's own index if it is a button or field, else that of the nearest one around it.
        // A press on a button's label thus reaches the button, while a button inside another
        // answers for itself.
        n.control = (n.button || n.field) ? index : control;
        nodes_.push_back(n);
        // Passes the local `n`, not the copy in the list: the recursion grows nodes_, which may
        // move its elements and leave a reference into it dangling.
        layoutChildren(*child, canvas, n.toSurface, n.local, n.tint, n.control);
    }
}

// --- picking ---------------------------------------------------------------------------------

int UiSystem::pickOnCanvas(int canvas, Vector2 p) const {
    // From the last node back, so the topmost element wins. Images and texts that aren't raycast
    // targets let the point through; a button or field catches it over its whole rectangle, even
    // without an image. One that isn't interactable still blocks what lies beneath, as controlAt()
    // then returns null.
    for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
        const Node& n = nodes_[i];
        // Asked again although layout() skipped inactive objects: a handler run since then may
        // have hidden this one.
        if (n.canvas != canvas || !n.object->activeInHierarchy()) continue;
        bool target = (n.image && n.image->raycastTarget) || (n.text && n.text->raycastTarget) || n.button || n.field;
        // The point is taken into the element's space and not the rectangle to the screen, so
        // turned and scaled elements are hit by their true shape.
        if (target && n.local.contains(n.toSurface.inverse().apply(p))) return i;
    }
    return -1;
}

// Topmost screen canvas first; one with no target at the point lets it through to the canvas
// below.
int UiSystem::pickScreen(Vector2 pixel) const {
    for (int c = static_cast<int>(frameCanvases_.size()) - 1; c >= 0; --c) {
        if (frameCanvases_[c].world) continue;
        if (int i = pickOnCanvas(c, pixel); i >= 0) return i;
    }
    return -1;
}

// Finds the nearest world canvas on which the ray meets an element. A canvas hit beside its
// elements doesn't stop the ray, so one behind it can still be picked.
int UiSystem::pickRay(const UiRayPointer& ray) const {
    int best = -1;
    float bestT = 1e30f;
    for (int c = 0; c < static_cast<int>(frameCanvases_.size()); ++c) {
        const CanvasFrame& f = frameCanvases_[c];
        if (!f.world) continue;
        Vector3 origin = f.toWorld.transformPoint(Vector3::zero());
        Vector3 normal = f.toWorld.transformVector(Vector3::forward()).normalized();
        // Distance along the ray to the canvas plane, in lengths of ray.direction: from the origin
        // along {0, 0, 1} a facing canvas at z = 5 gives t = 5. A ray almost parallel to the plane
        // is skipped before the division, and planes behind the start have t < 0. Either side of a
        // canvas can be hit.
        float denom = dot(ray.direction, normal);
        if (std::fabs(denom) < 1e-6f) continue;
        float t = dot(origin - ray.origin, normal) / denom;
        if (t < 0 || t >= bestT) continue;
        Vector3 local = f.toWorld.inverse().transformPoint(ray.origin + ray.direction * t);
        // The object's y grows up and the canvas's down, hence the sign; Painter::place turns it
        // back the same way.
        if (int i = pickOnCanvas(c, {local.x, -local.y}); i >= 0) {
            best = i;
            bestT = t;
        }
    }
    return best;
}

// Accepts the -1 of a failed pick. The state is read from the component now, not from the layout,
// so a button disabled by an earlier handler in the same frame no longer answers.
SceneObject* UiSystem::controlAt(int node) const {
    if (node < 0 || nodes_[node].control < 0) return nullptr;
    const Node& c = nodes_[nodes_[node].control];
    if (c.button) return c.button->interactable && c.button->isActiveAndEnabled() ? c.object : nullptr;
    if (c.field) return c.field->interactable && c.field->isActiveAndEnabled() ? c.object : nullptr;
    return nullptr;
}

// Lays out first, so it answers for the scene as it is now, and replaces the node list in doing
// so.
SceneObject* UiSystem::hitTest(Vector2 pixel) {
    layout();
    return controlAt(pickScreen(pixel));
}

SceneObject* UiSystem::hitTestRay(const UiRayPointer& ray) {
    layout();
    return controlAt(pickRay(ray));
}

// Bounds of the four corners after the transform: a 100 x 100 element turned by 45 degrees gives a
// rectangle about 141 pixels wide and high. Empty for elements on world canvases and for those
// that got no node, such as inactive ones.
std::optional<Rect> UiSystem::screenRect(const SceneObject& element) {
    layout();
    for (const Node& n : nodes_) {
        if (n.object != &element || frameCanvases_[n.canvas].world) continue;
        Vector2 corners[4] = {{n.local.x, n.local.y},
                              {n.local.right(), n.local.y},
                              {n.local.right(), n.local.bottom()},
                              {n.local.x, n.local.bottom()}};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (Vector2 p : corners) {
            Vector2 s = n.toSurface.apply(p);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        return Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return std::nullopt;
}

Vector2 UiSystem::measureText(std::string_view text, float size, bool bold, float wrapWidth) const {
    TextLayout l = layoutText(font(bold), text, size, wrapWidth);
    return {l.width, l.height};
}

// --- events ----------------------------------------------------------------------------------

void UiSystem::beginFrame() {
    // Comes before the check below, so what is fed in here is answered in this same frame.
    if (input_) feedUi(*this, *input_);
    // A frame that gives the UI nothing to answer needs no layout (painting lays out for itself):
    // a headless race, with nothing drawn and nobody touching, spent a fiftieth of its time here.
    if (pointers_.empty() && rayPointers_.empty() && states_.empty() && heldActions_.empty() && actionHeld_.empty() &&
        navigation_.empty() && typed_.empty()) {
        nodes_.clear();  // nothing stale is kept
        frameCanvases_.clear();
        // There are no keys to handle on this path, but the call still drops the focus of a button
        // that has been hidden.
        applyNavigation();
        return;
    }
    layout();
    for (PointerState& s : states_) s.seen = false;
    // Screen and ray pointers are told apart by the flag, so both may use the same id. The
    // returned reference holds only until the next call, which may grow states_; that is why
    // hovers stores indices.
    auto stateFor = [&](int id, bool ray) -> PointerState& {
        for (PointerState& s : states_) {
            if (s.id == id && s.ray == ray) return s;
        }
        states_.push_back({});
        states_.back().id = id;
        states_.back().ray = ray;
        return states_.back();
    };
    std::vector<std::pair<int, int>> hovers;  // (state index, picked node)
    for (const UiPointer& p : pointers_) {
        PointerState& s = stateFor(p.id, false);
        s.seen = true;
        s.lastPixel = p.position;
        int picked = pickScreen(p.position);
        handlePointer(s, p.down, picked);
        hovers.emplace_back(static_cast<int>(&s - states_.data()), picked);
    }
    for (const UiRayPointer& p : rayPointers_) {
        PointerState& s = stateFor(p.id, true);
        s.seen = true;
        s.lastRay = p;
        int picked = pickRay(p);
        handlePointer(s, p.down, picked);
        hovers.emplace_back(static_cast<int>(&s - states_.data()), picked);
    }
    // A pointer gone from the list (a touch that ended) lifts where it was last seen.
    for (PointerState& s : states_) {
        // Lifting over the held button still clicks it, so a touch that ends by vanishing from the
        // list works like one that reports being up.
        if (s.seen || !s.down) continue;
        releasePointer(s, s.ray ? pickRay(s.lastRay) : pickScreen(s.lastPixel));
        s.down = false;
    }

    // The flags are cleared once and then set again from every pointer, so with two pointers the
    // one that is elsewhere can't undo the other's hover.
    for (const Node& n : nodes_) {
        if (n.button) n.button->hovered_ = false, n.button->heldOver_ = false;
    }
    for (auto [stateIndex, picked] : hovers) {
        const PointerState& s = states_[stateIndex];
        SceneObject* over = controlAt(picked);
        // A pointer holding a button affects that button alone: dragged off, heldOver_ turns
        // false, and dragged back it is true again. A pointer that is down without holding
        // anything hovers nothing.
        if (SceneObject* held = s.held.get()) {
            if (auto* b = held->getComponent<UiButton>()) b->heldOver_ = over == held;
        } else if (over && !s.down) {
            if (auto* b = over->getComponent<UiButton>()) b->hovered_ = true;
        }
    }
    // Only after the loop above, as erasing shifts the indices stored in hovers.
    states_.erase(std::remove_if(states_.begin(), states_.end(), [](const PointerState& s) { return !s.seen; }),
                  states_.end());
    applyActions();
    applyNavigation();

    // The queue is emptied before any of it is handled, so input added meanwhile waits for the
    // next frame. This comes after the pointers, so text typed in the frame of a tap goes to the
    // field just tapped.
    std::vector<TypedInput> typed = std::move(typed_);
    typed_.clear();
    for (const TypedInput& t : typed) {
        // Looked up for each piece, since a key may end the focus. Input that finds no
        // interactable focused field is dropped.
        UiInputField* f = focusedField();
        if (!f || !f->interactable) continue;
        if (auto* s = std::get_if<std::string>(&t)) {
            f->insert(*s);
        } else {
            f->key(std::get<UiKey>(t));
        }
    }
}

// Acts on changes alone: a press when `down` turns true, a release when it turns false, nothing
// while it stays the same.
void UiSystem::handlePointer(PointerState& state, bool down, int picked) {
    if (down && !state.down) {
        SceneObject* control = controlAt(picked);
        UiInputField* focusedNow = focusedField();
        // A press anywhere but on the focused field ends its focus, also a press on empty space,
        // where `control` is null.
        if (focusedNow && control != &focusedNow->object()) focus(nullptr);
        if (control) {
            const Node& c = nodes_[nodes_[picked].control];
            if (c.button) {
                // A second finger on a held button is ignored and its state holds nothing, so
                // lifting it doesn't release the button under the first finger.
                if (!c.button->held_) {
                    c.button->held_ = true;
                    c.button->heldOver_ = true;
                    state.held = ObjectRef(control);
                    c.button->press();
                }
            } else if (c.field) {
                focus(c.field);
            }
        }
    } else if (!down && state.down) {
        releasePointer(state, picked);
    }
    state.down = down;
}

// A button that was pressed gets its release() wherever the pointer went and even if it is hidden
// by now. The click needs more: the pointer must be over the same button.
void UiSystem::releasePointer(PointerState& state, int picked) {
    SceneObject* held = state.held.get();
    state.held = {};
    UiButton* b = held ? held->getComponent<UiButton>() : nullptr;
    if (!b) return;
    SceneObject* over = controlAt(picked);
    b->held_ = false;
    b->heldOver_ = false;
    b->release();
    // Checked after release(), whose handlers may have disabled or hidden the button; `over` was
    // settled before they ran.
    if (over == held && b->interactable && b->isActiveAndEnabled()) b->click();
}

// An action holds its buttons as a finger would: pressed while held, let go (release, then click)
// when it is no longer held, also when the button was hidden meanwhile, so a relay's release is
// never lost. Only a shown, interactable button is pressed.
void UiSystem::applyActions() {
    auto isHeld = [&](const std::string& action) {
        return std::find(heldActions_.begin(), heldActions_.end(), action) != heldActions_.end();
    };
    // Erasing moves the next entry into place i, so i advances only past entries that stay. A
    // button also lets go when its action name no longer matches a held one.
    for (std::size_t i = 0; i < actionHeld_.size();) {
        SceneObject* o = actionHeld_[i].get();
        UiButton* b = o ? o->getComponent<UiButton>() : nullptr;
        if (b && isHeld(b->action) && b->actionHeld_) {
            ++i;
            continue;
        }
        // Taken off the list before the handlers run. An entry whose button is gone or no longer
        // marked as held has nothing to release.
        actionHeld_.erase(actionHeld_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!b || !b->actionHeld_) continue;
        b->actionHeld_ = false;
        b->release();
        if (b->interactable && b->isActiveAndEnabled()) b->click();
    }
    for (const Node& n : nodes_) {
        UiButton* b = n.button;
        // nodes_ has only shown elements, so hidden buttons aren't pressed. All shown buttons that
        // share the action are pressed together, and the mark keeps a held one from being pressed
        // again next frame.
        if (!b || b->action.empty() || b->actionHeld_ || !b->interactable || !isHeld(b->action)) continue;
        b->actionHeld_ = true;
        actionHeld_.push_back(ObjectRef(n.object));
        b->press();
    }
}

// --- focus -----------------------------------------------------------------------------------

namespace {

// A button tapped by a key: pressed and let go at once, as a quick finger would.
void tap(UiButton& b) {
    b.press();
    b.release();
    // Tested after the two calls above, since their handlers may have disabled or hidden the
    // button.
    if (b.interactable && b.isActiveAndEnabled()) b.click();
}

Vector2 direction(UiNav key) {
    switch (key) {
        case UiNav::up:
            return {0, -1};
        case UiNav::down:
            return {0, 1};
        case UiNav::left:
            return {-1, 0};
        default:
            return {1, 0};
    }
}

// The nearest centre ahead of `from` in the direction (pixels, y down), a step across counting
// twice a step along so the walk keeps to its row or column; -1 when none lies ahead.
int nearestAhead(const std::vector<Vector2>& centres, std::size_t from, Vector2 dir) {
    // `dir` must be one unit long and along an axis, so that `along` and `across` come out in
    // pixels.
    int best = -1;
    float bestScore = 1e30f;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const Vector2 d{centres[i].x - centres[from].x, centres[i].y - centres[from].y};
        const float along = d.x * dir.x + d.y * dir.y;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // A centre less than a pixel ahead counts as level, so rounding can't make a neighbour in
        // the same column look like one to the right.
        if (i == from || along < 1) continue;
        // Walking right from (0, 0), a button at (100, 0) scores 100 and one at (60, 30) scores 60
        // + 2 * 30 = 120, so the first wins although the second is nearer. On a tie the earlier
        // one stays.
        if (float score = along + 2 * across; score < bestScore) best = static_cast<int>(i), bestScore = score;
    }
    return best;
}

}  // namespace

// The node must have a button. It is reachable if a tap on its centre would press it, so buttons
// under a dialog's panel drop out of the walk without being disabled. A label over the centre
// doesn't matter, as its control is the button.
bool UiSystem::reachable(const Node& n) const {
    if (frameCanvases_[n.canvas].world || !n.button->interactable) return false;
    return controlAt(pickScreen(n.toSurface.apply(n.local.center()))) == n.object;
}

// The indices come in drawing order, which decides where a fresh walk starts.
std::vector<int> UiSystem::focusableNodes() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (n.button && n.button->focusable && reachable(n)) out.push_back(static_cast<int>(i));
    }
    return out;
}

// The one on top when several are shown.
UiButton* UiSystem::backButton() const {
    for (auto n = nodes_.rbegin(); n != nodes_.rend(); ++n) {
        if (n->button && n->button->backKey && reachable(*n)) return n->button;
    }
    return nullptr;
}

void UiSystem::applyNavigation() {
    if (focusedButton_ && !focusedButton()) focusedButton_ = {};  // hidden: the next walk starts afresh
    std::vector<UiNav> keys = std::move(navigation_);
    navigation_.clear();
    // While a field has the focus the keys, back included, are dropped and not kept for later.
    if (focusedField()) return;
    for (UiNav key : keys) {
        layout();  // the key before may have changed the screen
        if (key == UiNav::back) {
            if (UiButton* b = backButton()) tap(*b);
            continue;
        }
        const std::vector<int> focusable = focusableNodes();
        // Compared by object, because each layout renumbers the nodes. Nothing is found when no
        // button has the focus or when the focused one is covered or disabled now; submit then
        // does nothing.
        auto at = std::find_if(focusable.begin(), focusable.end(), [&](int i) {
            return nodes_[static_cast<std::size_t>(i)].object == focusedButton_.get();
        });
        if (key == UiNav::submit) {
            if (at != focusable.end()) tap(*nodes_[static_cast<std::size_t>(*at)].button);
            continue;
        }
        if (focusable.empty()) continue;
        // The first arrow key only shows the focus on the first button; the next one moves it.
        if (at == focusable.end()) {
            focusedButton_ = ObjectRef(nodes_[static_cast<std::size_t>(focusable.front())].object);
            continue;
        }
        std::vector<Vector2> centres;
        for (int i : focusable) {
            const Node& n = nodes_[static_cast<std::size_t>(i)];
            centres.push_back(n.toSurface.apply(n.local.center()));
        }
        // `centres` runs parallel to `focusable`, so the position in one serves for the other, and
        // focusable[next] leads back to the node. With nothing ahead the focus stays: the walk
        // doesn't wrap round.
        const int next = nearestAhead(centres, static_cast<std::size_t>(at - focusable.begin()), direction(key));
        if (next >= 0) focusedButton_ = ObjectRef(nodes_[static_cast<std::size_t>(focusable[next])].object);
    }
}

// --- painting --------------------------------------------------------------------------------

void UiSystem::paint(std::vector<OverlayBatch>& out, int width, int height) {
    setScreenSize(width, height);
    layout();
    // Batches already in `out` belong to the caller: they are neither merged into nor dropped when
    // the frame is painted again.
    std::size_t start = out.size();
    // At most five passes; the fifth is kept even if the atlas is still full, so the loop ends.
    // All nodes are painted again, since batches written earlier in the pass hold coordinates of
    // the old atlas.
    for (int attempt = 0;; ++attempt) {
        paintStart_ = start;
        for (const Node& n : nodes_) paintNode(n, out);
        if (!atlas_.full() || attempt == 4) break;
        // The glyphs of this frame did not fit beside older ones: a taller atlas, or at its
        // largest a fresh one, and the frame's text again with the new coordinates.
        out.resize(start);
        if (!atlas_.grow()) atlas_.clear();
    }
}

// Writes one node's triangles into the batches, merging with the last batch when it has the
// same texture, space and filtering.
struct UiSystem::Painter {
    std::vector<OverlayBatch>& out;
    std::size_t start;
    bool world;
    bool overScene;  // a world canvas's, drawn over the 3D scene
    Matrix4 toWorld;
    Affine2 toSurface;
    float pixelScale;  // pixels per element unit (1 on world canvases)

    static constexpr Vector2 white{0, 0};  // the uv of plain shapes, which read no texture

    // Merges with the last batch alone, never an earlier one, because that would change what lies
    // over what: image, text, image stays three batches. The returned reference holds until the
    // next call, which may grow `out`.
    std::vector<OverlayVertex>& batch(const std::shared_ptr<const Texture>& texture, bool texelPerPixel = false) {
        if (out.size() <= start || out.back().texture != texture || out.back().worldSpace != world ||
            out.back().overScene != overScene || out.back().texelPerPixel != texelPerPixel) {
            out.push_back({texture, {}, world, texelPerPixel, overScene});
        }
        return out.back().vertices;
    }
    Vector3 place(Vector2 surface) const {
        // Screen points are pixels already; on a world canvas y is turned to grow upwards before
        // the object's transform applies.
        return world ? toWorld.transformPoint({surface.x, -surface.y, 0}) : Vector3{surface.x, surface.y, 0};
    }
    // A triangle with points in element space.
    void triangle(std::vector<OverlayVertex>& v, Vector2 a, Vector2 b, Vector2 c, Vector2 ua, Vector2 ub, Vector2 uc,
                  Color col) const {
        v.push_back({place(toSurface.apply(a)), ua, col});
        v.push_back({place(toSurface.apply(b)), ub, col});
        v.push_back({place(toSurface.apply(c)), uc, col});
    }
    // An axis-aligned quad with corners in surface space.
    void surfaceQuad(std::vector<OverlayVertex>& v, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, Color col) const {
        OverlayVertex q[4] = {{place(p0), uv0, col},
                              {place({p1.x, p0.y}), {uv1.x, uv0.y}, col},
                              {place(p1), uv1, col},
                              {place({p0.x, p1.y}), {uv0.x, uv1.y}, col}};
        // Two triangles that share the diagonal from p0 to p1.
        v.insert(v.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    void polygon(std::vector<OverlayVertex>& v, const Polygon& p, const Rect& r, const Rect* uvRect, Color col) const {
        // A point takes its uv from where it lies in the full rectangle `r`: halfway across, with
        // a uvRect from x = 0.5 and 0.5 wide, u is 0.75. An empty rectangle takes the plain uv and
        // so avoids a division by zero.
        auto uvOf = [&](Vector2 q) {
            if (!uvRect || r.width <= 0 || r.height <= 0) return white;
            return Vector2{uvRect->x + (q.x - r.x) / r.width * uvRect->width,
                           uvRect->y + (q.y - r.y) / r.height * uvRect->height};
        };
        // Relies on the outline being convex; a shape that isn't has to come in convex pieces.
        for (const auto& [a, b, c] : convexTriangles(p.size()))
            triangle(v, p[a], p[b], p[c], uvOf(p[a]), uvOf(p[b]), uvOf(p[c]), col);
    }
    // The band between two outlines with the same number of points.
    void ring(const Polygon& outer, const Polygon& inner, Color col) {
        // Points are paired by index, two triangles for each edge, and the last edge wraps round
        // to the first point.
        if (outer.size() != inner.size()) return;
        auto& v = batch(nullptr);
        for (std::size_t i = 0; i < outer.size(); ++i) {
            std::size_t j = (i + 1) % outer.size();
            triangle(v, outer[i], outer[j], inner[i], white, white, white, col);
            triangle(v, inner[i], outer[j], inner[j], white, white, white, col);
        }
    }
    // A band of this width along the inside of a rounded rectangle's edge.
    void border(const Rect& r, float radius, float width, Color col) {
        // Both outlines use the segment count of the outer corner, and the inner radius is kept
        // just above zero, so that ring() finds equal numbers of points even when the band is
        // wider than the radius.
        const int segments = cornerSegments(radius * pixelScale);
        const Rect inner{r.x + width, r.y + width, r.width - 2 * width, r.height - 2 * width};
        // A band that would fill the rectangle isn't drawn at all: 10 units wide with a band of 5
        // leaves an inner width of 0.
        if (inner.width <= 0 || inner.height <= 0) return;
        ring(roundedRect(r, radius, segments),
             roundedRect(inner, segments ? std::max(radius - width, 1e-3f) : 0, segments), col);
    }
};

// What a text is drawn with; UiText and the input field both map onto it.
struct UiSystem::TextStyle {
    // Only a view: the component's string must stay unchanged until the text is painted. The
    // callers fill this struct by position, so the order of its fields matters.
    std::string_view text;
    float size = 28;
    bool bold = false;
    Color color;
    HAlign alignH = HAlign::center;
    VAlign alignV = VAlign::middle;
    bool wrap = false;
    float lineSpacing = 1;
    const UiText* effects = nullptr;  // outline and shadow, when drawn for a UiText
};

// A text laid out in its box, with how its glyphs meet the screen's pixels.
struct UiSystem::PlacedText {
    const Font* font = nullptr;
    int fontId = 0;
    float size = 0;
    TextLayout layout;
    Rect box;
    HAlign alignH = HAlign::center;
    float top = 0;      // of the first line
    float ascent = 0;   // from a line's top to its baseline
    int pixelSize = 0;  // the size the glyphs are rasterized at
    float k = 1;        // element units per glyph pixel
    bool snap = false;  // upright on a screen canvas: glyphs on whole pixels
    bool texelPerPixel = false;
    bool clipToBox = false;  // an input field's line: glyphs outside the box are left out
    float scroll = 0;        // an input field scrolls its line so the caret stays in view
    float caretX = 0;

    float lineStart(const TextLine& line) const {
        // A scrolled line starts at the box's left edge whatever its alignment, and the callers
        // subtract the scroll. Otherwise a centred line of 120 in a box of 200 starts 40 in.
        if (scroll > 0 || alignH == HAlign::left) return box.x;
        if (alignH == HAlign::center) return box.x + (box.width - line.width) * 0.5f;
        return box.right() - line.width;
    }
};

namespace {

Color withTint(Color c, Color tint) { return c * tint; }

}  // namespace

void UiSystem::paintNode(const Node& n, std::vector<OverlayBatch>& out) {
    const CanvasFrame& frame = frameCanvases_[n.canvas];
    Painter p{out,
              paintStart_,
              frame.world,
              frame.world && frame.canvas->overScene,
              frame.toWorld,
              n.toSurface,
              frame.world ? 1.0f : n.toSurface.scale()};
    // The order gives the layers: the image at the bottom, the focus ring over it, the text on
    // top.
    if (n.image) paintImage(n, p);
    paintFocus(n, p);
    if (n.text && !n.text->text.empty()) {
        const UiText& t = *n.text;
        paintText(n, {t.text, t.fontSize, t.bold, t.color, t.alignH, t.alignV, t.wrap, t.lineSpacing, &t}, n.local, p);
    }
    if (n.field) paintField(n, p);
}

void UiSystem::paintImage(const Node& n, Painter& p) const {
    const UiImage& img = *n.image;
    Color col = withTint(img.color, n.tint);
    // A fully transparent fill is skipped, but the border below has its own colour and may still
    // be drawn.
    if (col.a > 0) {
        Polygon shape = roundedRect(n.local, img.cornerRadius, cornerSegments(img.cornerRadius * p.pixelScale));
        auto& v = p.batch(img.sprite);  // none: a plain shape
        // The pieces get their uv from the whole rectangle, so a partly filled image shows a part
        // of its picture and not a squeezed one.
        for (const Polygon& piece : fillPieces(shape, n.local, img)) {
            p.polygon(v, piece, n.local, img.sprite ? &img.uvRect : nullptr, col);
        }
    }
    Color border = withTint(img.borderColor, n.tint);
    if (img.borderWidth > 0 && border.a > 0) p.border(n.local, img.cornerRadius, img.borderWidth, border);
}

// A focused input field gets a thin ring inside its edge; a focused button a ring outside its
// edge, clear of its face, so it shows on a face of the ring's own colour too.
void UiSystem::paintFocus(const Node& n, Painter& p) const {
    const float radius = n.image ? n.image->cornerRadius : 0;
    // One screen pixel in element units, so the field's ring stays two pixels thin at any canvas
    // scale. The lower bound avoids dividing by zero for an element scaled to nothing.
    const float pixel = 1.0f / std::max(p.pixelScale, 1e-3f);
    if (n.field && n.field->focused()) p.border(n.local, radius, 2 * pixel, withTint(n.field->focusColor, n.tint));
    if (n.button && n.object == focusedButton_.get()) {
        constexpr float kGap = 4, kWidth = 4;  // canvas units
        // The ring's rectangle reaches 8 units out and border() draws 4 units inwards from there,
        // which leaves the gap of 4. Adding the same 8 to a rounded corner's radius keeps both
        // curves parallel.
        const float out = kGap + kWidth;
        const Rect ring{n.local.x - out, n.local.y - out, n.local.width + 2 * out, n.local.height + 2 * out};
        p.border(ring, radius > 0 ? radius + out : 0, kWidth, n.button->focusColor);
    }
}

void UiSystem::paintField(const Node& n, Painter& p) {
    const UiInputField& fld = *n.field;
    Rect box{n.local.x + fld.padding, n.local.y, n.local.width - 2 * fld.padding, n.local.height};
    bool empty = fld.text.empty();
    TextStyle st{empty ? std::string_view(fld.placeholder) : std::string_view(fld.text),
                 fld.fontSize,
                 fld.bold,
                 empty ? fld.placeholderColor : fld.textColor,
                 fld.alignH,
                 VAlign::middle,
                 false,
                 1,
                 nullptr};
    if (empty && !fld.focused()) {
        paintText(n, st, box, p);
    } else {
        // A focused empty field hides its placeholder but still goes through paintText, which
        // draws the caret. A caret of -1 means none.
        if (empty) st.text = {};
        paintText(n, st, box, p, fld.focused() ? fld.caret() : -1, fld.focusColor);
    }
}

void UiSystem::paintText(const Node& n, const TextStyle& st, Rect box, Painter& p, int caret, Color caretColor) {
    if (st.size <= 0 || !font(st.bold).loaded()) return;
    const PlacedText placed = placeText(n, st, box, caret, p);
    // Shadow, outline, then letters, each over the one before.
    if (const UiText* fx = st.effects) {
        if (fx->shadow) paintGlyphs(placed, p, fx->shadowOffset, withTint(fx->shadowColor, n.tint));
        if (fx->outline && fx->outlineWidth > 0) {
            // The glyph laid down eight times round itself, in one pass from the atlas: on
            // llvmpipe eight passes of every glyph were most of what the screen's text cost.
            // Its layers take the tinted alpha, so the look is exact; tints are few (a
            // button's states), and so are the outlined glyphs of each letter.
            const Color col = withTint(fx->outlineColor, n.tint);
            // The width is converted to glyph pixels and is at least one: 2 units at k = 0.5 are 4
            // pixels. As the alpha goes into the atlas glyph, the colour passed on has alpha 1, or
            // it would count twice.
            const Outline outline{std::max(1, static_cast<int>(std::lround(fx->outlineWidth / placed.k))),
                                  static_cast<std::uint8_t>(std::lround(clamp01(col.a) * 255.0f))};
            if (col.a > 0) paintGlyphs(placed, p, {0, 0}, {col.r, col.g, col.b, 1}, outline);
        }
    }
    paintGlyphs(placed, p, {0, 0}, withTint(st.color, n.tint));

    // The caret blinks in real time, so it blinks on the pause screen too.
    if (caret >= 0 && std::fmod(engine_.time().realtime, 1.0) < 0.55) {
        const Font& f = *placed.font;
        // An empty text may have no line; an empty one stands in, so the caret still follows the
        // field's alignment.
        float x = placed.lineStart(placed.layout.lines.empty() ? TextLine{} : placed.layout.lines[0]) + placed.caretX -
                  placed.scroll;
        float h = f.lineHeight(st.size);
        float y = box.y + (box.height - h) * 0.5f;
        // At least two screen pixels, so it doesn't vanish at small sizes: size 28 gives 1.68
        // units, less than 2 at scale 1, while size 100 gives 6.
        float w = std::max(2.0f / std::max(p.pixelScale, 1e-3f), st.size * 0.06f);
        Polygon bar{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        p.polygon(p.batch(nullptr), bar, n.local, nullptr, withTint(caretColor, n.tint));
    }
}

UiSystem::PlacedText UiSystem::placeText(const Node& n, const TextStyle& st, Rect box, int caret,
                                         const Painter& p) const {
    PlacedText t;
    const Font& f = font(st.bold);
    t.font = &f;
    t.fontId = st.bold ? 1 : 0;
    t.size = st.size;
    t.box = box;
    t.alignH = st.alignH;
    t.clipToBox = caret >= 0 || n.field;
    t.layout = layoutText(f, st.text, st.size, st.wrap ? box.width : 0, st.lineSpacing);
    t.top = box.y;
    if (st.alignV == VAlign::middle) t.top = box.y + (box.height - t.layout.height) * 0.5f;
    if (st.alignV == VAlign::bottom) t.top = box.bottom() - t.layout.height;
    // Extra line spacing is split evenly above and below the letters: a line height of 40 for a
    // font of 30 lowers the baseline by 5.
    t.ascent = f.ascent(st.size) + (t.layout.lineHeight - f.lineHeight(st.size)) * 0.5f;
    const int onScreen = static_cast<int>(std::lround(st.size * p.pixelScale));
    // Size 28 at a scale of 1.5 is rasterized at 42 pixels, and k = 28 / 42 turns them back into
    // element units. Beyond 160 the glyphs are enlarged from 160, which keeps huge text from
    // filling the atlas.
    t.pixelSize = std::clamp(onScreen, 4, 160);
    t.k = st.size / t.pixelSize;
    t.snap = !p.world && std::fabs(n.toSurface.b) < 1e-6f && std::fabs(n.toSurface.c) < 1e-6f;
    // Upright screen text rasterized at its size on screen is drawn glyph pixel on pixel.
    t.texelPerPixel = t.snap && t.pixelSize == onScreen;
    if (t.clipToBox && !t.layout.lines.empty()) {
        const TextLine& line = t.layout.lines[0];
        // The caret stands at the left edge of its character, or after the last one at the end of
        // the text. Without a caret the index is 0, so a field out of focus shows the start of its
        // line.
        std::size_t ci = static_cast<std::size_t>(std::max(caret, 0));
        t.caretX = ci < line.x.size()
                       ? line.x[ci]
                       : (line.chars.empty() ? 0 : line.x.back() + f.advance(line.chars.back(), 0, st.size));
        // Just enough to bring the caret to the right edge: at 230 in a box of 200 the line moves
        // by 30.
        if (t.caretX > box.width) t.scroll = t.caretX - box.width;
    }
    return t;
}

// One pass over the text's glyphs in one colour (the shadow, the outline, the letters).
void UiSystem::paintGlyphs(const PlacedText& t, Painter& p, Vector2 offset, Color col, Outline outline) {
    if (col.a <= 0) return;
    const Font& f = *t.font;
    auto& v = p.batch(atlas_.texture(), t.texelPerPixel);
    for (std::size_t li = 0; li < t.layout.lines.size(); ++li) {
        const TextLine& line = t.layout.lines[li];
        float x0 = t.lineStart(line) - t.scroll + offset.x;
        float baseline = t.top + li * t.layout.lineHeight + t.ascent + offset.y;
        for (std::size_t i = 0; i < line.chars.size(); ++i) {
            // Spaces need no quad; the positions in line.x already leave room for them.
            if (line.chars[i] == U' ') continue;
            if (t.clipToBox) {
                float left = line.x[i] - t.scroll;
                float right = left + f.advance(line.chars[i], 0, t.size);
                // A glyph that sticks out of the box is left out whole, not cut. The small
                // tolerance keeps rounding from dropping one that ends exactly at the edge.
                if (left < -0.01f || right > t.box.width + 0.01f) continue;
            }
            const GlyphAtlas::Glyph* g = atlas_.glyph(f, t.fontId, line.chars[i], t.pixelSize, outline);
            if (!g || g->width == 0) continue;
            // left, top, width and height are in glyph pixels, measured from the pen position on
            // the baseline; k brings them to element units.
            Vector2 q0{x0 + line.x[i] + g->left * t.k, baseline + g->top * t.k};
            Vector2 q1{q0.x + g->width * t.k, q0.y + g->height * t.k};
            Vector2 s0 = p.toSurface.apply(q0);
            if (t.texelPerPixel) {
                const Vector2 r0{std::round(s0.x), std::round(s0.y)};
                // The quad is exactly as many pixels as the glyph has texels and starts on a whole
                // pixel, so each texel meets one pixel.
                p.surfaceQuad(v, r0, {r0.x + static_cast<float>(g->width), r0.y + static_cast<float>(g->height)},
                              {g->u0, g->v0}, {g->u1, g->v1}, col);
            } else if (t.snap) {
                // Whole pixels keep small text crisp under linear filtering.
                Vector2 s1 = p.toSurface.apply(q1);
                // Only the corner is rounded; the size stays as scaled, since this glyph was
                // rasterized at another size than it is shown at.
                Vector2 r0{std::round(s0.x), std::round(s0.y)};
                p.surfaceQuad(v, r0, {r0.x + (s1.x - s0.x), r0.y + (s1.y - s0.y)}, {g->u0, g->v0}, {g->u1, g->v1}, col);
            } else {
                // Turned text and text on world canvases goes through the full transform corner by
                // corner, as an upright quad couldn't follow it.
                p.triangle(v, q0, {q1.x, q0.y}, q1, {g->u0, g->v0}, {g->u1, g->v0}, {g->u1, g->v1}, col);
                p.triangle(v, q0, q1, {q0.x, q1.y}, {g->u0, g->v0}, {g->u1, g->v1}, {g->u0, g->v1}, col);
            }
        }
    }
}

}  // namespace engine
