#pragma once

#include <string>
#include <vector>

#include "platform/native/TextField.h"
#include "platform/text/Utf8.h"

namespace wok {

// A keyboard a test types on. Records each opening with its keyboard hint.
class TestTextInput final : public TextInputHost {
public:
    // Each character typed as its own key press, as a keyboard would.
    void type(const std::string& utf8) {
        TextField* f = focused();
        for (size_t i = 0; f && i < utf8.size();) {
            const size_t len = utf8Step(utf8, i).bytes;
            f->insertText(utf8.substr(i, len));
            i += len;
            f = focused();  // a handler may move the focus
        }
    }
    void backspace(int times = 1) {
        for (int i = 0; i < times; ++i)
            if (TextField* f = focused()) f->deleteBackward();
    }
    void pressReturn() {
        if (TextField* f = focused()) f->submit();
    }
    void compose(const std::string& utf8) {
        if (TextField* f = focused()) f->setComposition(utf8);
    }

    bool open = false;
    std::vector<KeyboardType> openedWith;

protected:
    void keyboardOpened(TextField& field) override {
        open = true;
        openedWith.push_back(field.keyboard);
    }
    void keyboardClosed() override { open = false; }
};

}  // namespace wok
