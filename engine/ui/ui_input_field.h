// A one-line text entry over its rectangle (its UiImage, when it has one, is the box). A press
// on it focuses it; typed text and editing keys go to the focused field; Enter submits and
// leaves the field. The caret counts characters (code points), not bytes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_binding.h"
#include "engine/ui/ui_text.h"

namespace engine {

enum class UiKey { backspace, deleteForward, left, right, home, end, enter, escape };

class UiInputField : public Component {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // characters; 0 = no limit
    bool interactable = true;

    float fontSize = 28;
    bool bold = false;
    Color textColor = Color::white();
    Color placeholderColor = Color(0.45f, 0.45f, 0.5f, 1);
    Color focusColor = Color::white();  // border and caret while focused
    HAlign alignH = HAlign::left;
    float padding = 14;  // canvas units between the box and the text

    // Bindings without an argument of their own get the field's text.
    std::vector<UiBinding> onValueChanged;
    std::vector<UiBinding> onSubmit;
    std::vector<std::function<void(const std::string&)>> submitListeners;

    bool focused() const { return focused_; }
    // Caret position in characters, 0..length.
    int caret() const;
    void setText(std::string_view utf8);

    // Editing as the focused field; also callable directly.
    void insert(std::string_view utf8);
    void key(UiKey k);
    void submit();

    void onDisable() override;

private:
    friend class UiSystem;
    void changed();
    bool focused_ = false;
    int caret_ = 0;
};

}  // namespace engine
