/*
 * Edits a line of UTF-8 text by character position, converting to byte offsets only where the
 * string is cut or extended. Edits update the text and the caret first and report the change last,
 * so handlers find both already in step.
 */
#include "engine/ui/ui_input_field.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace engine {

// The text is public and can be replaced without touching caret_; a stored 8 over a text of 3
// characters reads as 3.
int UiInputField::caret() const { return std::clamp(caret_, 0, static_cast<int>(utf8::length(text))); }

void UiInputField::setText(std::string_view value) {
    std::string clean = utf8::sanitize(value);
    if (characterLimit > 0 && utf8::length(clean) > static_cast<std::size_t>(characterLimit)) {
        // Cuts at a character's byte offset, so a multi-byte character is never split.
        clean.resize(utf8::offsetOf(clean, characterLimit));
    }
    bool differs = clean != text;
    text = std::move(clean);
    caret_ = static_cast<int>(utf8::length(text));
    // Setting the same text again sends nothing, so a change handler may call setText without
    // looping once the text settles.
    if (differs) changed();
}

void UiInputField::insert(std::string_view typed) {
    std::string clean = utf8::sanitize(typed);
    if (clean.empty()) return;
    std::size_t have = utf8::length(text);
    std::size_t adding = utf8::length(clean);
    if (characterLimit > 0) {
        // With a limit of 10 and 8 characters present, 5 typed ones are cut to 2. The comparison
        // comes first because the unsigned subtraction would wrap when the text is already over
        // the limit.
        std::size_t room = have >= static_cast<std::size_t>(characterLimit) ? 0 : characterLimit - have;
        if (room == 0) return;
        if (adding > room) {
            clean.resize(utf8::offsetOf(clean, room));
            adding = room;
        }
    }
    int at = caret();
    text.insert(utf8::offsetOf(text, at), clean);
    caret_ = at + static_cast<int>(adding);
    changed();
}

void UiInputField::key(UiKey k) {
    int at = caret();
    int length = static_cast<int>(utf8::length(text));
    switch (k) {
        case UiKey::backspace:
            if (at == 0) return;
            // The difference of the two offsets is the byte length of the character before the
            // caret.
            text.erase(utf8::offsetOf(text, at - 1), utf8::offsetOf(text, at) - utf8::offsetOf(text, at - 1));
            caret_ = at - 1;
            changed();
            return;
        case UiKey::deleteForward:
            if (at >= length) return;
            text.erase(utf8::offsetOf(text, at), utf8::offsetOf(text, at + 1) - utf8::offsetOf(text, at));
            caret_ = at;
            changed();
            return;
        case UiKey::left:
            caret_ = std::max(0, at - 1);
            return;
        case UiKey::right:
            caret_ = std::min(length, at + 1);
            return;
        case UiKey::home:
            caret_ = 0;
            return;
        case UiKey::end:
            caret_ = length;
            return;
        case UiKey::enter:
            submit();
            return;
        case UiKey::escape:
            // Leaves the field without submitting; the text typed so far stays.
            focused_ = false;
            return;
    }
}

void UiInputField::submit() {
    // Cleared first, so the submit handlers already see the field unfocused.
    focused_ = false;
    Value v = text;
    invokeBindings(onSubmit, "submit", &v);
    auto listeners = submitListeners;
    for (auto& f : listeners) {
        if (f) f(text);
    }
}

void UiInputField::changed() {
    Value v = text;
    invokeBindings(onValueChanged, "change", &v);
}

void UiInputField::onDisable() { focused_ = false; }

}  // namespace engine
