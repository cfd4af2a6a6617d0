#pragma once

#include <string>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class AudioManager;
class Engine;
class Text;
struct SharedVars;
struct TouchEvent;

// What the mode bar's menu button opens: the kitchen's pause popup of the mode.
class ModeMenu {
public:
    virtual ~ModeMenu() = default;
    virtual void pauseChallenge() = 0;
    virtual void pauseFreeCook() = 0;
};

// The kitchen's mode bar: a stopwatch of the challenge run, capped at
// AppState::CHALLENGE_LIMIT, and a menu button. The stopwatch counts on the
// engine clock, once per frame while it runs.
class Hud3 : public Living {
public:
    static constexpr double kMenuOffset = 84;  // 0.75 of the stopwatch picture's width
    static constexpr double kHeight = 48;

    Hud3(Engine& engine, const SharedVars& vars, AudioManager& audio, ModeMenu& menu)
        : engine_(engine), vars_(vars), audio_(audio), menu_(menu) {}
    ~Hud3() override;
    Hud3(const Hud3&) = delete;
    Hud3& operator=(const Hud3&) = delete;

    // Builds the bar in the challenge form under `parent`, centred at the top
    // of the visible screen.
    Group& create(Node& parent);
    // Runs from now, on top of the time counted before the last pause.
    void start();
    void pause();
    // Stops and hands out the elapsed time in timer().
    void stop();
    // Back to 00:00:00 with nothing counted.
    void reset();
    // The free-cook form: the menu button alone, in the middle.
    void hideTimer();
    // The challenge form: stopwatch and menu button.
    void showTimer();
    // Slides the bar in (true) or up out of view (false) in 400 ms.
    void show(bool flag);

    // The time handed out by the last stop (or the cap); 0 after reset.
    int timer() const { return timer_; }
    int elapsed() const { return elapsed_; }
    bool running() const { return listener_ != 0; }
    std::string text() const;
    Group* group() const { return group_.get(); }

private:
    // A tap on the menu button: the kitchen's pause popup of the mode.
    void menuTapped();
    void onStopwatchFrame();
    void stopListening();

    Engine& engine_;
    const SharedVars& vars_;
    AudioManager& audio_;
    ModeMenu& menu_;
    Ref<Group> group_;
    Ref<Node> picture_;
    Ref<Text> time_;
    Ref<Node> button_;
    double restY_ = 0;
    double startTime_ = 0;
    int carried_ = 0;
    int elapsed_ = 0;
    int timer_ = 0;
    int listener_ = 0;
};

}  // namespace wok
