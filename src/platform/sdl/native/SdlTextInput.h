#pragma once

#include <SDL.h>

#include "platform/native/TextField.h"

namespace wok::sdl {

// The desktop keyboard: SDL text input runs while a field is focused. Feed it
// the events DesktopHost does not consume (its onEvent hook).
class SdlTextInput final : public TextInputHost {
public:
    ~SdlTextInput() override;
    // True when the event was text input for the focused field.
    bool handleEvent(const SDL_Event& e);
    // The keyboard hint of the last field that opened the keyboard (the
    // desktop has one keyboard; the hint is only recorded).
    KeyboardType lastKeyboard() const { return lastKeyboard_; }

protected:
    void keyboardOpened(TextField& field) override;
    void keyboardClosed() override;

private:
    KeyboardType lastKeyboard_ = KeyboardType::normal;
};

}  // namespace wok::sdl
