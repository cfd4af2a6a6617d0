#pragma once

#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/loop/Engine.h"
#include "platform/sdl/display/SdlRenderer.h"
#include "platform/sdl/loop/FramePacer.h"

namespace wok::sdl {

class SdlClock final : public Clock {
public:
    SdlClock();
    double nowMs() const override;

private:
    Uint64 start_;
    double freq_;
};

struct DesktopOptions {
    std::string resDir;
    std::string dataDir;      // documents and temp folders; default SDL_GetPrefPath
    double quitAfterMs = -1;  // platform-clock time after which the loop ends
    std::string screenshot;   // PNG of the last frame, written before quitting
    int width = 1136, height = 640;
    bool software = false;  // software renderer (forced under the offscreen driver)
    size_t textureBudget = PictureCache::kDefaultBudget;  // bytes of pictures' textures
};

// The desktop backend: an SDL window and renderer, the event pump turning
// mouse and keys into touches and back-key events, and the frame loop.
class DesktopHost {
public:
    explicit DesktopHost(DesktopOptions opt);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    bool ok() const { return engine_ != nullptr; }
    const std::string& error() const { return error_; }

    Engine& engine() { return *engine_; }
    Assets& assets() { return assets_; }
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_; }
    const std::string& dataDir() const { return dataDir_; }
    std::string documentsDir() const { return dataDir_ + "/documents"; }
    std::string tempDir() const { return dataDir_ + "/tmp"; }

    // Suspend/resume hooks for the app's system events.
    std::function<void(bool suspended)> onSuspend;
    // Called for SDL events the host does not consume (text input, ...).
    std::function<void(const SDL_Event&)> onEvent;

    int run();
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // One pass of events, frame and draw (skipped when it would draw what is
    // on screen already), then the wait for the next frame; false once quitting.
    bool step();
    bool saveScreenshot(const std::string& path);

    const FramePacer& pacer() const { return *pacer_; }
    // Frames presented so far; a frame that draws what is shown presents nothing.
    uint64_t presents() const { return presents_; }
    // Platform-clock time since the host was made.
    double elapsedMs() const { return clock_.nowMs() - startMs_; }

private:
    void handle(const SDL_Event& e);
    void present();
    // Tells the renderer the scene now shown, once its fade is over.
    void noteScene();
    Point toContent(int px, int py) const;

    DesktopOptions opt_;
    std::string error_;
    std::string dataDir_;
    SdlClock clock_;
    Assets assets_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
    ScreenGeometry geo_;
    DrawList drawList_;  // rebuilt each frame, its storage kept
    std::unique_ptr<FramePacer> pacer_;
    uint64_t shown_ = 0;  // digest of the draw list on screen
    bool redraw_ = true;  // the window lost what it showed
    uint64_t presents_ = 0;
    const Scene* scene_ = nullptr;  // the scene the renderer was told of
    bool quit_ = false;
    bool mouseDown_ = false;
    double startMs_ = 0;
};

}  // namespace wok::sdl
