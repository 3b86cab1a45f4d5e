// The UI's part in the frame: lays out every active canvas, turns pointers and typed text
// into button and input-field events (at the start of the frame, with the other input), and
// paints the canvases as overlay triangles for the renderer.
//
// It is fed each frame with the window size, the pointers (mouse and touches, in pixels from the
// window's top-left), gaze or controller rays for world canvases, typed text, editing keys and
// the held input actions (which hold the buttons bound to them) and the navigation keys: by the
// input module when one is attached (readInputFrom, see ui_input_feed.h), else by whoever drives
// it (tests). The app registers the system as an overlay painter with the renderer.
//
// Focus: the navigation keys walk between the focusable buttons shown on screen canvases (those
// a pointer at their centre would press, so a dialog's backdrop keeps the buttons below out of
// reach), to the nearest one in the pressed direction; the first press, while no button has the
// focus, gives it to the first one. Submit presses the focused button as a tap would; back taps
// the back button shown on top (UiButton::backKey). Only key presses act, never held keys, and
// only while a focusable button is shown, so a rider holding the arrow keys or the gamepad's
// buttons over the driving buttons is never taken for a menu walk. While an input field has the
// focus the keys are its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/overlay.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class Input;
class UiButton;
class UiImage;
class UiText;

enum class UiNav { up, down, left, right, submit, back };

struct UiPointer {
    int id = 0;
    Vector2 position;  // pixels from the window's top-left
    bool down = false;
};

// A pointer in the world (a gaze or a tracked controller) for world canvases.
struct UiRayPointer {
    int id = 0;
    Vector3 origin;
    Vector3 direction;
    bool down = false;
};

// Maps element space (origin at the element's pivot, canvas units) to the canvas's surface:
// pixels for a screen canvas, canvas units for a world canvas.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
    Vector2 apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 inverse() const;
    float scale() const;  // average linear scale
};

class UiSystem : public System, public OverlayPainter {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Loads the two fonts and picks up canvases that already exist in the scene.
    explicit UiSystem(Engine& engine, std::string regularFont = kRegularFont, std::string boldFont = kBoldFont);
    ~UiSystem() override;

    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Every pointer present this frame; one missing from the list is taken as lifted.
    void setPointers(std::vector<UiPointer> pointers);
    void setRayPointers(std::vector<UiRayPointer> pointers);
    void typeText(std::string_view utf8);
    void pressKey(UiKey key);
    // The input actions held this frame (UiButton::action); one missing is taken as let go.
    void setHeldActions(std::vector<std::string> actions);
    // A navigation key pressed this frame.
    void navigate(UiNav key);
    // The gamepad's stick (x right, y up, -1..1): pushed past half way it walks once, and again
    // only after it has come back or turned to another direction.
    void setNavigationStick(Vector2 stick);
    // Takes the pointers, text, keys and actions from this input module at the start of every
    // frame (nullptr: stop). The input module must outlive the UI or be detached first.
    void readInputFrom(const Input* input) { input_ = input; }
    // False: the mouse and touches of that input module no longer reach the UI (a headset's gaze
    // stands in for them); its keys, text and actions still do.
    void takeScreenPointers(bool take) { screenPointers_ = take; }
    bool takesScreenPointers() const { return screenPointers_; }

    void beginFrame() override;
    void paint(std::vector<OverlayBatch>& out, int screenWidth, int screenHeight) override;

    // The control (button or input field object) a screen pointer at this pixel would press;
    // nullptr when nothing interactable is on top there.
    SceneObject* hitTest(Vector2 pixel);
    // The control this ray would press on a world canvas; nullptr when none.
    SceneObject* hitTestRay(const UiRayPointer& ray);
    // The element's bounding box in window pixels (screen canvases; nullopt when not shown).
    std::optional<Rect> screenRect(const SceneObject& element);

    // Size of text at an em size, in the same units as the size.
    Vector2 measureText(std::string_view utf8, float size, bool bold = false, float wrapWidth = 0) const;
    const Font& font(bool bold) const { return bold ? bold_ : regular_; }
    bool fontsLoaded() const { return regular_.loaded() && bold_.loaded(); }
    std::shared_ptr<const Texture> atlasTexture() const { return atlas_.texture(); }

    UiInputField* focusedField() const;
    void focus(UiInputField* field);  // nullptr leaves the focused field
    UiButton* focusedButton() const;

    // Called by canvases as they are enabled and disabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    struct CanvasFrame {
        Canvas* canvas;
        SceneObject* object;
        bool world;
        Matrix4 toWorld;  // world canvases: surface (x, -y, 0) to world
    };
    struct Node {
        SceneObject* object;
        int canvas;  // index in frameCanvases_
        Affine2 toSurface;
        Rect local;  // the element's rectangle in element space
        Color tint;  // button looks of this element and its ancestors
        UiImage* image;
        UiText* text;
        UiButton* button;
        UiInputField* field;
        int control;  // index of the nearest button or field at or above, -1 none
    };
    struct PointerState {
        int id = 0;
        bool down = false;
        bool ray = false;
        Vector2 lastPixel;
        UiRayPointer lastRay;
        ObjectRef held;  // the button it pressed
        bool seen = false;
    };
    using TypedInput = std::variant<std::string, UiKey>;
    struct Painter;
    struct TextStyle;
    struct PlacedText;

    void layout();
    void layoutChildren(SceneObject& parent, int canvas, const Affine2& toSurface, const Rect& parentRect, Color tint,
                        int control);
    // Index of the topmost raycast target under a surface point of a canvas, -1 for none.
    int pickOnCanvas(int canvas, Vector2 surfacePoint) const;
    int pickScreen(Vector2 pixel) const;
    int pickRay(const UiRayPointer& ray) const;
    // The control the pick at a node reaches, nullptr when blocked or not interactable.
    SceneObject* controlAt(int node) const;
    void handlePointer(PointerState& state, bool down, int pickedNode);
    void releasePointer(PointerState& state, int pickedNode);
    void applyActions();
    void applyNavigation();
    // Indices of the nodes of the buttons the focus can reach now, in drawing order.
    std::vector<int> focusableNodes() const;
    bool reachable(const Node& node) const;
    UiButton* backButton() const;

    void paintNode(const Node& node, std::vector<OverlayBatch>& out);
    void paintImage(const Node& node, Painter& p) const;
    void paintFocus(const Node& node, Painter& p) const;
    void paintField(const Node& node, Painter& p);
    // A text in a box of the node's element space; with a caret (an input field's) when caret >= 0.
    void paintText(const Node& node, const TextStyle& style, Rect box, Painter& p, int caret = -1,
                   Color caretColor = {});
    PlacedText placeText(const Node& node, const TextStyle& style, Rect box, int caret, const Painter& p) const;
    void paintGlyphs(const PlacedText& placed, Painter& p, Vector2 offset, Color color, Outline outline = {});

    Engine& engine_;
    Font regular_;
    Font bold_;
    GlyphAtlas atlas_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    std::vector<ObjectRef> canvases_;
    std::vector<UiPointer> pointers_;
    std::vector<UiRayPointer> rayPointers_;
    std::vector<PointerState> states_;
    std::vector<TypedInput> typed_;
    std::vector<std::string> heldActions_;
    std::vector<ObjectRef> actionHeld_;  // buttons their action holds down
    const Input* input_ = nullptr;
    bool screenPointers_ = true;
    ObjectRef focused_;
    ObjectRef focusedButton_;
    std::vector<UiNav> navigation_;  // pressed since the last frame
    std::optional<UiNav> stickDirection_;
    std::vector<CanvasFrame> frameCanvases_;
    std::vector<Node> nodes_;
    std::size_t paintStart_ = 0;  // batches before it belong to other painters
};

}  // namespace engine
