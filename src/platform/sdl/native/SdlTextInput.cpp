/*
 * Turns SDL text, composition and key events into edits of the focused field, and keeps SDL text
 * input running while the keyboard is open. handleEvent() returns false for events it does not
 * use, so the caller can tell them apart.
 */
#include "platform/sdl/native/SdlTextInput.h"

namespace wok::sdl {

SdlTextInput::~SdlTextInput() {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

void SdlTextInput::keyboardOpened(TextField& field) {
    lastKeyboard_ = field.keyboard;
    SDL_StartTextInput();
}

void SdlTextInput::keyboardClosed() { SDL_StopTextInput(); }

bool SdlTextInput::handleEvent(const SDL_Event& e) {
    TextField* f = focused();
    if (!f) return false;
    switch (e.type) {
        case SDL_TEXTINPUT: f->insertText(e.text.text); return true;
        case SDL_TEXTEDITING: f->setComposition(e.edit.text); return true;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
                case SDLK_BACKSPACE: f->deleteBackward(); return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    // A held Return submits once; its repeats are consumed without effect.
                    if (!e.key.repeat) f->submit();
                    return true;
                default: return false;
            }
        default: return false;
    }
}

}  // namespace wok::sdl
