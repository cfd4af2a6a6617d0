/*
 * Feeds hand-built SDL events to an SdlTextInput and checks what a focused TextField makes of
 * them. Focusing the field turns SDL's text input on with the field's keyboard type, and blurring
 * turns it off. In between, handleEvent returns true for the events it uses, and the field's
 * callback logs each phase with its text for one comparison at the end.
 */
#include <cstring>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/native/TextField.h"
#include "platform/sdl/native/SdlTextInput.h"

using namespace wok;

namespace {

SDL_Event textEvent(const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the copy stops one byte short, so the text stays terminated
    // however long s is.
    std::strncpy(e.text.text, s, sizeof e.text.text - 1);
    return e;
}

SDL_Event key(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

}  // namespace

TEST(PlatformSdlTextInput, KeyboardEventsReachOnlyTheFocusedField) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // Declared before root, so it outlives the field that points to it; the block ends before
        // SDL_Quit.
        sdl::SdlTextInput keyboard;
        Group root;
        auto& field = root.add<TextField>(200, 40, &keyboard);
        field.keyboard = KeyboardType::email;
        std::vector<std::string> events;
        field.onEvent = [&](const TextFieldEvent& ev) {
            const char* names[] = {"began", "editing", "submitted", "ended"};
            events.push_back(std::string(names[int(ev.phase)]) + ":" + ev.text);
        };
        EXPECT_FALSE(keyboard.handleEvent(textEvent("x"))) << "no field has the keyboard";
        field.focus();
        EXPECT_TRUE(SDL_IsTextInputActive());
        EXPECT_EQ(keyboard.lastKeyboard(), KeyboardType::email);
        EXPECT_TRUE(keyboard.handleEvent(textEvent("a@")));
        EXPECT_TRUE(keyboard.handleEvent(textEvent("\xC3\xA9")));  // é
        // One backspace takes off both bytes of é, so the text returns to "a@".
        EXPECT_TRUE(keyboard.handleEvent(key(SDLK_BACKSPACE)));
        EXPECT_FALSE(keyboard.handleEvent(key(SDLK_a)));            // letters come as text input
        EXPECT_TRUE(keyboard.handleEvent(key(SDLK_RETURN, true)));  // a held return submits once
        EXPECT_TRUE(keyboard.handleEvent(key(SDLK_RETURN)));
        EXPECT_EQ(field.text(), "a@");
        // Compared before blur(), so the list holds no "ended" entry.
        EXPECT_EQ(events, (std::vector<std::string>{"began:", "editing:a@", "editing:a@\xC3\xA9",
                                                    "editing:a@", "submitted:a@"}));
        field.blur();
        EXPECT_FALSE(SDL_IsTextInputActive());
    }
    SDL_Quit();
}
