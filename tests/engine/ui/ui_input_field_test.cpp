/*
 * Drives one text field with presses, typed text and editing keys, and checks its text, caret,
 * messages and drawn vertices. The tests focus it by tapping {640, 360}, its middle; before that,
 * typed text goes nowhere. Text and keys are handed to the UI system, which passes them to the
 * focused field, and the helpers run a frame after each so that the result can be read at once.
 * Drawing is checked through vertex counts and bounds, measured against a count taken earlier in
 * the same test.
 */
#include "engine/ui/utf8.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::UiKey;
using engine::Vector2;

class InputFieldTest : public UiTest {
protected:
    // Built by a lambda that runs at once, after the base fixture's canvas is there and before any
    // test body. Centred on the canvas, the box covers x 440..840 and y 325..395.
    engine::UiInputField& field = [this]() -> engine::UiInputField& {
        auto& o = element("naamField", {0.5f, 0.5f}, {0, 0}, {400, 70});
        o.addComponent<engine::UiImage>().color = engine::Color(0.06f, 0.08f, 0.13f, 1);
        auto& f = o.addComponent<engine::UiInputField>();
        f.placeholder = "Your name";
        return f;
    }();
    void typeAndRun(std::string_view text) {
        ui.typeText(text);
        engine.runFrame(1.0f / 60);
    }
    void key(UiKey k) {
        ui.pressKey(k);
        engine.runFrame(1.0f / 60);
    }
};

TEST_F(InputFieldTest, TypingNeedsFocusWhichAPressGives) {
    typeAndRun("ignored");
    EXPECT_EQ("", field.text);

    tap({640, 360});
    EXPECT_TRUE(field.focused());
    EXPECT_EQ(&field, ui.focusedField());
    typeAndRun("Ali");
    EXPECT_EQ("Ali", field.text);

    // A press anywhere else leaves the field.
    tap({50, 50});
    EXPECT_FALSE(field.focused());
    typeAndRun("x");
    EXPECT_EQ("Ali", field.text);

    // A field that is not interactable doesn't take the focus, even from a press right on it.
    field.interactable = false;
    tap({640, 360});
    EXPECT_FALSE(field.focused());
}

// Editing keeps whole characters: the caret and the limit count code points, not bytes.
TEST_F(InputFieldTest, EditsByWholeCharacters) {
    tap({640, 360});
    typeAndRun("Zoë");
    // "Zoë" is four bytes but three characters. Backspace has to take both bytes of the last one;
    // taking one would leave a broken character behind "Zo".
    EXPECT_EQ(3, field.caret());
    key(UiKey::backspace);
    EXPECT_EQ("Zo", field.text);

    typeAndRun("ë€");
    // The caret stands after the fourth character, so two steps left put it behind "Zo". The dash
    // goes in there and the caret moves past it, which leaves ë as the next one to delete forward.
    key(UiKey::left);
    key(UiKey::left);
    typeAndRun("-");
    EXPECT_EQ("Zo-ë€", field.text);
    key(UiKey::deleteForward);
    EXPECT_EQ("Zo-€", field.text);
    key(UiKey::home);
    key(UiKey::backspace);  // nothing before the caret
    typeAndRun(">");
    key(UiKey::end);
    typeAndRun("<");
    EXPECT_EQ(">Zo-€<", field.text);

    // Control characters and malformed bytes from outside are dropped.
    typeAndRun(std::string("a\tb\x01") + "\xC3" + "c\xE2\x82" + "d\n");
    // The tab, \x01 and the newline are control characters. \xC3 lacks its second byte because c
    // follows, and \xE2\x82 lacks its third because d follows. Each is dropped without taking the
    // letter next to it.
    EXPECT_EQ(">Zo-€<abcd", field.text);
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    field.characterLimit = 5;
    tap({640, 360});
    // Seven characters in fourteen bytes: the first five are kept, ten bytes in all. A limit on
    // bytes would have stopped after two.
    typeAndRun("ëëëëëëë");
    EXPECT_EQ("ëëëëë", field.text);
    EXPECT_EQ(5u, engine::utf8::length(field.text));
    typeAndRun("a");
    EXPECT_EQ("ëëëëë", field.text);
    // Text set from code is cut at the same limit as typed text.
    field.setText("abcdefgh");
    EXPECT_EQ("abcde", field.text);
}

TEST_F(InputFieldTest, EnterSubmitsTheTextAndLeavesTheField) {
    field.onSubmit.push_back({target.ref(), "naam", {}});  // gets the text
    field.onSubmit.push_back({target.ref(), "lap", 3});    // keeps its own argument
    // Sends the same message as the first onSubmit entry, so the log is emptied after typing; the
    // "naam Jo" seen later can then come from the submit alone. Two letters typed together report
    // one change, not two.
    field.onValueChanged.push_back({target.ref(), "naam", {}});
    std::string submitted;
    field.submitListeners.push_back([&](const std::string& s) { submitted = s; });

    tap({640, 360});
    typeAndRun("Jo");
    EXPECT_EQ((std::vector<std::string>{"naam Jo"}), recorder.calls);
    recorder.calls.clear();
    key(UiKey::enter);
    EXPECT_EQ((std::vector<std::string>{"naam Jo", "lap 3"}), recorder.calls);
    EXPECT_EQ("Jo", submitted);
    EXPECT_FALSE(field.focused());
    typeAndRun("x");
    EXPECT_EQ("Jo", field.text);
}

TEST_F(InputFieldTest, DrawsPlaceholderThenTextWithCaret) {
    auto glyphCount = [&] { return paintVertices().size(); };
    // The vertices of the bare box, counted with the placeholder taken away for a moment and then
    // put back. It is the base for the count that follows.
    std::size_t box = [&] {
        std::string keep = field.placeholder;
        field.placeholder.clear();
        std::size_t n = glyphCount();
        field.placeholder = keep;
        return n;
    }();
    // A glyph is two triangles, six vertices, and the space draws none: 48 more than the bare box.
    EXPECT_EQ(box + 8 * 6, glyphCount()) << "'Your name' has eight glyphs besides the space";

    tap({640, 360});
    std::size_t focusedEmpty = glyphCount();  // focus ring and caret, no placeholder
    EXPECT_LT(box, focusedEmpty);
    typeAndRun("Ali");
    // Measured against the empty but focused field, so the ring and caret cancel out and the three
    // letters add 18.
    EXPECT_EQ(focusedEmpty + 3 * 6, glyphCount());
}

TEST_F(InputFieldTest, LongTextScrollsToKeepTheCaretInsideTheBox) {
    tap({640, 360});
    typeAndRun("Muhammad Ali Khan of the Rovanta riders club");
    auto v = paintVertices();
    // The box spans x 440..840; text keeps inside its padding, the last letters stay in view.
    float maxX = 0, minX = 1e9f;
    // Takes the bounds of all that is drawn, box included, so one glyph sticking out on either
    // side would show.
    for (auto& p : v) maxX = std::max(maxX, p.position.x), minX = std::min(minX, p.position.x);
    EXPECT_GE(minX, 440 - 0.01f);
    EXPECT_LE(maxX, 840 + 0.01f);
    // The caret stays at the end of all 44 characters: scrolling moves the view, not the caret or
    // the text.
    EXPECT_EQ(static_cast<int>(engine::utf8::length(field.text)), field.caret());
}
