#include <gtest/gtest.h>

#include "platform/native/TextField.h"
#include "platform/test/TestHost.h"
#include "platform/test/native/TestTextInput.h"

namespace wok {
namespace {

struct FieldRig {
    TestHost host;
    TestTextInput keyboard;
    std::vector<TextFieldEvent> events;

    TextField& addField(double x, double y) {
        auto& f = host.engine.sceneLayer().add<TextField>(200, 30, &keyboard, &host.measurer);
        f.x = x;
        f.y = y;
        f.onEvent = [this](const TextFieldEvent& e) { events.push_back(e); };
        return f;
    }
    std::vector<TextFieldPhase> phases() const {
        std::vector<TextFieldPhase> p;
        for (auto& e : events) p.push_back(e.phase);
        return p;
    }
};

TEST(PlatformTextField, TapFocusesThenTypingEditsAndReturnSubmits) {
    FieldRig rig;
    TextField& email = rig.addField(240, 100);
    email.keyboard = KeyboardType::email;
    email.setPlaceholder("E-mail");
    EXPECT_EQ(email.label().text(), "E-mail");
    const Color grey = email.label().fill;

    rig.keyboard.type("ignored");  // not focused yet
    EXPECT_EQ(email.text(), "");
    rig.host.tap(Point{240, 100});
    EXPECT_TRUE(email.focused());
    ASSERT_EQ(rig.keyboard.openedWith, std::vector<KeyboardType>{KeyboardType::email});
    rig.keyboard.type("chef@wok.example");
    EXPECT_EQ(email.text(), "chef@wok.example");
    EXPECT_EQ(email.label().text(), "chef@wok.example");
    EXPECT_NE(email.label().fill.r, grey.r);
    rig.keyboard.backspace(8);
    rig.keyboard.pressReturn();
    EXPECT_EQ(email.text(), "chef@wok");
    ASSERT_EQ(rig.events.size(), 1u + 16 + 8 + 1);
    EXPECT_EQ(rig.events.front().phase, TextFieldPhase::began);
    EXPECT_EQ(rig.events[1].phase, TextFieldPhase::editing);
    EXPECT_EQ(rig.events[1].text, "c");
    EXPECT_EQ(rig.events.back().phase, TextFieldPhase::submitted);
    EXPECT_EQ(rig.events.back().text, "chef@wok");

    // Tapping a second field moves the focus: the first one ends.
    TextField& password = rig.addField(240, 200);
    password.setMasked(true);
    rig.events.clear();
    rig.host.tap(Point{240, 200});
    EXPECT_FALSE(email.focused());
    EXPECT_TRUE(password.focused());
    EXPECT_EQ(rig.phases(), (std::vector<TextFieldPhase>{TextFieldPhase::ended, TextFieldPhase::began}));
    rig.keyboard.type("s3cr\xC3\xA9t");
    EXPECT_EQ(password.text(), "s3cr\xC3\xA9t");
    EXPECT_EQ(password.label().text(),
              "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");  // 6 dots
    rig.keyboard.backspace(2);  // "é" goes as one character
    EXPECT_EQ(password.text(), "s3cr");
}

TEST(PlatformTextField, OddInputIsCleanedAndBounded) {
    FieldRig rig;
    TextField& f = rig.addField(240, 100);
    f.maxLength = 5;
    f.focus();
    struct Case {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"a\nb\tc\x7F", "abc"},            // control characters dropped
        {"\xFF\xC3", ""},                  // malformed bytes dropped
        {"\xE4\xB8\xAD", "\xE4\xB8\xAD"},  // a 3-byte character is kept whole
        {"abcdefgh", "abcde"},             // cut at maxLength characters
        {"a\xC0\xAF"
         "b",
         "ab"},  // an overlong '/' is malformed, not kept
        {"a\xED\xA0\x80"
         "b",
         "ab"},  // so is a surrogate
        {"a\xC2\x85"
         "b",
         "ab"},  // a C1 control is a control character
        {"\xC3\xA9\xF0\x9F\x8D\x9C\xC3\xA9\xE4\xB8\xAD\xC3\xA9z",
         "\xC3\xA9\xF0\x9F\x8D\x9C\xC3\xA9\xE4\xB8\xAD\xC3\xA9"},  // 5 characters, 13 bytes
    };
    for (const Case& c : cases) {
        f.setText("");
        f.insertText(c.typed);
        EXPECT_EQ(f.text(), c.expected) << c.typed;
    }
    rig.events.clear();
    f.insertText("z");  // full: no change, no event
    rig.keyboard.backspace(10);
    EXPECT_EQ(f.text(), "");
    EXPECT_EQ(rig.events.size(), 5u);  // one per deleted character, none when already empty

    // A composition shows but is not text until committed.
    rig.keyboard.compose("ni");
    EXPECT_EQ(f.label().text(), "ni");
    EXPECT_EQ(f.text(), "");
    f.insertText("\xE4\xBD\xA0");
    EXPECT_EQ(f.label().text(), "\xE4\xBD\xA0");

    f.setTextSize(24);
    EXPECT_EQ(f.label().style().size, 24);
    f.setTextSize(-3);  // ignored
    EXPECT_EQ(f.textSize(), 24);

    // Removing the focused field closes the keyboard without calling back.
    size_t before = rig.events.size();
    f.removeSelf();
    EXPECT_FALSE(rig.keyboard.open);
    EXPECT_EQ(rig.keyboard.focused(), nullptr);
    EXPECT_EQ(rig.events.size(), before);
    rig.keyboard.type("after");  // nothing to type into
}

}  // namespace
}  // namespace wok
