#include <vector>

#include "UiFixture.h"

namespace {

using inputtest::UiFixture;

class TypingIntoAField : public UiFixture {
protected:
    TypingIntoAField() {
        auto& c = canvas();
        auto& o = box(c, "Name", {0, 100}, {400, 60});
        o.addComponent<ui::Image>();
        field = &o.addComponent<ui::InputField>();
        field->onEndEdit.bind("Test", "nameEntered", [this](const std::string& t) { ended.push_back(t); });
        field->onValueChanged.bind("Test", "nameChanged", [this](const std::string&) { ++changes; });
        ok = &button(c, "Ok", {0, -100});
    }
    ui::InputField* field = nullptr;
    ui::Button* ok = nullptr;
    std::vector<std::string> ended;
    int changes = 0;
};

TEST_F(TypingIntoAField, TypeBackspaceAndReturnEndsTheEditWithTheText) {
    input.textInput("ignored");  // nothing is focused yet
    click(*field);
    ASSERT_TRUE(field->focused());
    EXPECT_EQ(input.editingField(), field);
    input.textInput("Kenj");
    input.textInput("io");
    press(SDLK_BACKSPACE);
    EXPECT_EQ(field->text, "Kenji");
    EXPECT_EQ(changes, 3);
    press(SDLK_RETURN);
    EXPECT_EQ(ended, (std::vector<std::string>{"Kenji"}));
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(input.editingField(), nullptr);
    input.textInput("x");
    EXPECT_EQ(field->text, "Kenji");
}

TEST_F(TypingIntoAField, BackspaceRemovesAWholeCharacterAndStopsAtEmpty) {
    click(*field);
    input.textInput("Jos\xC3\xA9");  // José
    press(SDLK_BACKSPACE);
    EXPECT_EQ(field->text, "Jos");
    for (int i = 0; i < 5; ++i) press(SDLK_BACKSPACE);
    EXPECT_EQ(field->text, "");
    EXPECT_EQ(changes, 5);  // typing, then one per character removed
}

TEST_F(TypingIntoAField, LimitCountsCharactersNotBytes) {
    field->characterLimit = 4;
    click(*field);
    input.textInput("\xC3\xA9\xC3\xA9\xC3\xA9");  // ééé: 3 characters, 6 bytes
    input.textInput("ab");
    EXPECT_EQ(field->text, "\xC3\xA9\xC3\xA9\xC3\xA9" "a");
    const int before = changes;
    input.textInput("c");  // full: no change to report
    EXPECT_EQ(changes, before);
}

TEST_F(TypingIntoAField, ClickingElsewhereEndsTheEditAndStillClicks) {
    click(*field);
    input.textInput("Rin");
    click(*ok);
    EXPECT_EQ(ended, (std::vector<std::string>{"Rin"}));
    EXPECT_EQ(clicks, "Ok;");
    // Clicking the field being edited keeps it editing.
    click(*field);
    click(*field);
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(TypingIntoAField, KeysEditTheFieldInsteadOfDrivingTheMenu) {
    click(*field);
    press(SDLK_DOWN);
    press(SDLK_SPACE);
    EXPECT_EQ(input.focused(), nullptr);
    EXPECT_EQ(clicks, "");
    // Nor does the game see them: an Escape or a P typed into a name must not
    // quit or pause. Escape ends the edit.
    for (SDL_Keycode key : {SDLK_p, SDLK_ESCAPE}) {
        input.keyDown(key);
        step();
        EXPECT_FALSE(input.keyPressedThisFrame(key)) << SDL_GetKeyName(key);
        input.keyUp(key);
    }
    EXPECT_FALSE(field->focused());
    input.keyDown(SDLK_ESCAPE);
    step();
    EXPECT_TRUE(input.keyPressedThisFrame(SDLK_ESCAPE));
}

TEST_F(TypingIntoAField, FollowsAFieldTheGameFocusesOrCloses) {
    field->focus();  // a dialog opening with the cursor in its field
    step();
    input.textInput("Mai");
    EXPECT_EQ(field->text, "Mai");
    field->gameObject().parent()->setActive(false);  // the dialog closes mid-typing
    step();
    EXPECT_EQ(input.editingField(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"Mai"}));
}

}  // namespace
