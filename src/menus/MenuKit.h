#pragma once

#include <functional>
#include <string>

#include "core/Button.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Scene.h"

namespace wok {

class AppServices;
class AppState;
class AudioManager;
class BackendClient;
class GameData;
class InfoPopup;
class Native;
class RecordWriter;
struct SharedVars;

// The app-wide modules the menu overlays use, handed over by the App.
struct MenuDeps {
    GameData& data;
    BackendClient& backend;
    RecordWriter& records;
    AppServices& app;
    InfoPopup& popup;
    AudioManager& audio;
    SharedVars& vars;
    AppState& state;
    Native& native;
};

inline constexpr double kOverlayFadeMs = 400;
inline constexpr double kQuickFadeMs = 200;

// A button (makeButton) that can be switched off: while disabled it is drawn
// in greyscale and swallows touches.
class PressButton {
public:
    PressButton(Engine& engine, Node& node, double grow, std::function<void()> onTap);
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    Node* node() const { return node_.get(); }

private:
    Ref<Node> node_;
    bool enabled_ = true;
};

// The black layer under an overlay's panel: over the whole screen at
// `alpha`, named "bg", swallowing touches.
Node& addDimLayer(Node& parent, const ScreenGeometry& g, double alpha = 0.5);

// The scale that fits a `w` x `h` panel into the screen with `margin` units to spare; 1 when it fits.
double fitScale(const ScreenGeometry& g, double w, double h, double margin = 0);

// Sets the player's display name on the server behind the busy layer; the name is
// saved locally only once the server took it. Then `saved` runs, or on a failure the
// busy layer goes and `failed` runs; neither runs once `owner` is gone.
void sendDisplayName(const MenuDeps& deps, Scene& owner, const std::string& name, std::function<void()> saved,
                     std::function<void()> failed);

// A text node with the body font.
Text& addText(Engine& engine, Node& parent, const std::string& text, double size, Color fill, double x,
              double y, const std::string& font = "Calibri.ttf", TextAlign align = TextAlign::Center,
              double boxWidth = 0);

}  // namespace wok
