#pragma once

#include <functional>
#include <string>

#include "platform/loop/Engine.h"
#include "platform/native/TextField.h"

namespace wok {

class AudioManager;
class GameData;

// The modal popup panel. One instance serves the screens; the app keeps a
// second one of its own (start-up, back key, rewards) so that a screen's
// free() never removes it. Callers create the panel into their view, show
// one kind on it, and the panel empties itself when a button is tapped: the
// button's callback runs first, then hide(), then the "tap" sound.
class InfoPopup {
public:
    using Callback = std::function<void()>;
    using NameCallback = std::function<void(const std::string&)>;
    enum class Role { positive, negative, positive2 };

    static constexpr double kPanelW = 360, kPanelH = 256;

    InfoPopup(Engine& engine, AudioManager& audio, GameData& data, TextInputHost* keyboard = nullptr);
    ~InfoPopup();
    InfoPopup(const InfoPopup&) = delete;
    InfoPopup& operator=(const InfoPopup&) = delete;

    // The panel's group, nullptr when there is none.
    Group* group() const { return group_.get(); }
    // Makes a new hidden panel inside `parent` (a panel made before stays where it was).
    Group& create(Node& parent);
    void free();
    void hide();
    bool shown() const { return group_ && group_->visible; }

    void ok(const std::string& title, const std::string& message, Callback onOk = {}, double fontSize = 24);
    void yesno(const std::string& title, const std::string& message, Callback onYes = {}, Callback onNo = {});
    void retry(const std::string& title, const std::string& message, Callback onRetry = {},
               Callback onCancel = {});
    void retry2(const std::string& title, const std::string& message, Callback onTryAgain = {},
                Callback onLater = {});
    void retry3(const std::string& title, const std::string& message, Callback onTryAgain = {});
    void retry4(const std::string& title, const std::string& message, Callback onExit = {},
                Callback onCancel = {});
    // The kind "continue" (a reserved word in C++).
    void continue_(const std::string& title, const std::string& message, Callback onContinue = {});
    void continue2(const std::string& title, const std::string& message, Callback onContinue = {},
                   Callback onCancel = {});
    void reward(const std::string& title, const std::string& message, long long amount,
                Callback onCollect = {});
    void submit(const std::string& title, const std::string& message, NameCallback onSubmit = {},
                Callback onCancel = {});
    void changeName(const std::string& title, NameCallback onSubmit = {}, Callback onCancel = {});
    void challengeGo(const std::string& title, Callback onGo = {}, Callback onExit = {});
    void challengePaused(const std::string& title, Callback onResume = {}, Callback onRestart = {},
                         Callback onExit = {});
    void freeCookPaused(const std::string& title, Callback onResume = {}, Callback onExit = {});
    void showGoal(long long goal);

    // The name field of `submit` / `changeName` while one is shown.
    TextField* nameField() const { return field_.get(); }
    Node* submitButton() const { return submitBtn_.get(); }
    bool submitEnabled() const;

    // The field rules applied on every edit: a lone space is cleared, a
    // second trailing space is dropped.
    static std::string applyNameRules(const std::string& text);
    // Submit is usable while the field's text makes a display name (once
    // trimmed and cut to length); the callers send the normalised name.
    static bool nameAccepted(const std::string& text);

    // A volume knob's value: its place along the track as 0 to 1 in steps of
    // 0.01, halves rounded up, the knob kept between the track's ends.
    static double knobValue(double knobX, double trackStart, double trackEnd);
    // "ON" becomes "OFF" and anything else "ON".
    static std::string toggleLabel(const std::string& label);

private:
    class Button;
    double cx() const;
    double cy() const;
    Button& addButton(const std::string& name, Role role, double x, double y);
    void addTitle(const std::string& id, double w = 240, double h = 56);
    void addMessage(const std::string& message, double y, double size = 24, double width = 320);
    void addNameField(const std::string& initial);
    void setSubmitEnabled(bool on);
    void twoButtons(const std::string& left, Role leftRole, const std::string& right, Role rightRole);
    void addDecor();
    // A title, the message, then the `positive` button alone in the middle, or
    // the `negative` one (when named) on the left and `positive` on the right.
    void messageKind(const std::string& title, const std::string& message, const std::string& positive,
                     Callback onPositive, const std::string& negative = "", Callback onNegative = {},
                     double fontSize = 24);
    // The name field filled with `initial`, a message below it when given, then
    // cancel and submit (enabled when `initial` is not empty).
    void nameKind(const std::string& initial, const std::string* message, NameCallback onSubmit,
                  Callback onCancel);
    void clearCallbacks();
    void show();
    // A tapped button: its role's callback, then the panel empties and hides and "tap" plays.
    void act(Role role);

    Engine& engine_;
    AudioManager& audio_;
    GameData& data_;
    TextInputHost* keyboard_;
    Ref<Group> group_;
    Ref<Node> blocker_;
    Ref<Node> panel_;
    Ref<TextField> field_;
    Ref<Node> submitBtn_;
    Callback positive_, negative_, positive2_;
    NameCallback positiveName_;
};

}  // namespace wok
