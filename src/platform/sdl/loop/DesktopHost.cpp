/*
 * Opens the SDL window and renderer, builds the engine on top of them and drives it one frame at a
 * time. In step(), queued SDL events go through handle() into the engine's input, the engine runs
 * a frame, and its stage is flattened into drawList_. That list is rendered and presented only
 * when its digest differs from shown_ or redraw_ is set. Construction stops at the first failure
 * with error_ filled and engine_ still null, so ok() must be checked before engine(), renderer()
 * or step() is used.
 */
#include "platform/sdl/loop/DesktopHost.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace wok::sdl {

SdlClock::SdlClock() : start_(SDL_GetPerformanceCounter()), freq_(double(SDL_GetPerformanceFrequency())) {}

// The ticks are subtracted as integers before the conversion to double, so a large counter costs
// no precision. At 10,000,000 ticks a second, 25,000 ticks since the start give 2.5 ms.
double SdlClock::nowMs() const { return double(SDL_GetPerformanceCounter() - start_) * 1000.0 / freq_; }

namespace {
// SDL names no driver (null) until video is initialised, and that counts as not offscreen.
bool offscreen() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && std::string(d) == "offscreen";
}
}  // namespace

// opt_ is declared before assets_, so it is filled first and assets_ reads the moved-in options,
// not the emptied parameter.
DesktopHost::DesktopHost(DesktopOptions opt) : opt_(std::move(opt)), assets_(opt_.resDir) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error_ = TTF_GetError();
        return;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    if (opt_.dataDir.empty()) {
        // SDL hands over the string, so it is freed here. It ends in a separator, which is
        // stripped below because documentsDir() and tempDir() add their own slash.
        if (char* p = SDL_GetPrefPath("korvelworks", "wokaroo")) {
            dataDir_ = p;
            SDL_free(p);
        }
        while (!dataDir_.empty() && dataDir_.back() == '/') dataDir_.pop_back();
    } else {
        dataDir_ = opt_.dataDir;
    }
    std::error_code ec;
    // The error_code overloads do not throw, and ec is not read, so start-up goes on when a folder
    // cannot be made.
    std::filesystem::create_directories(documentsDir(), ec);
    std::filesystem::create_directories(tempDir(), ec);

    window_ = SDL_CreateWindow("Wokaroo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opt_.width,
                               opt_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    const bool software = opt_.software || offscreen();
    // A software renderer draws into the window surface; without this SDL would
    // put a GPU texture behind that surface and load the whole GL stack for it.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdlRenderer_ = SDL_CreateRenderer(
        window_, -1,
        software ? SDL_RENDERER_SOFTWARE : (SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Second try in software when the first renderer cannot be made; the host gives up only if
    // this fails too.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        error_ = SDL_GetError();
        return;
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // A negative display index is an error and a refresh rate of 0 means unknown to SDL. Both fall
    // back to 60, a period of about 16.7 ms.
    const double refresh =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : 60;
    // The pacer keeps a reference to clock_, which is declared before it and so outlives it.
    pacer_ = std::make_unique<FramePacer>(
        clock_, [](double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); },
        refresh);

    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    // The logical screen comes from the window's shape at start; later resizes letterbox it.
    geo_ = ScreenGeometry::forScreen(pw, ph);
    fonts_ = std::make_unique<FontCache>(opt_.resDir);
    measurer_ = std::make_unique<SdlTextMeasurer>(*fonts_, geo_);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, assets_, *fonts_);
    renderer_->setTextureBudget(opt_.textureBudget);
    engine_ = std::make_unique<Engine>(clock_, geo_, assets_, measurer_.get());
    // Taken last, so quitAfterMs and elapsedMs() count from a host that is ready, without the
    // start-up time.
    startMs_ = clock_.nowMs();
}

DesktopHost::~DesktopHost() {
    // Each object goes before what it was built from: the engine was given measurer_, and
    // renderer_ and measurer_ were given the font cache. Left to the members' own destructors,
    // this would happen after SDL had already shut down.
    engine_.reset();
    renderer_.reset();
    measurer_.reset();
    fonts_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    IMG_Quit();
    // The constructor may have returned before TTF_Init succeeded; the null checks above cover the
    // same early returns.
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

Point DesktopHost::toContent(int px, int py) const {
    // Mouse coordinates are in window points; the renderer may have more pixels (high DPI).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // With a window 1000 points wide backed by 2000 pixels, kx is 2 and x = 300 becomes pixel 600.
    // The lower bound of 1 avoids dividing by a zero window size.
    const double kx = double(geo_.pixelWidth) / std::max(1, ww),
                 ky = double(geo_.pixelHeight) / std::max(1, wh);
    return geo_.toContent(px * kx, py * ky);
}

void DesktopHost::handle(const SDL_Event& e) {
    Input& in = engine_->input();
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                Point p = toContent(e.button.x, e.button.y);
                // Gates motion and release, so Moved and Ended are pushed only after a Began.
                // Motion with no button held is dropped, and so is a release after the touch was
                // cancelled.
                mouseDown_ = true;
                in.pushTouch(TouchPhase::Began, p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                Point p = toContent(e.motion.x, e.motion.y);
                in.pushTouch(TouchPhase::Moved, p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                Point p = toContent(e.button.x, e.button.y);
                mouseDown_ = false;
                in.pushTouch(TouchPhase::Ended, p.x, p.y);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The back key (Escape on the desktop) acts on its release; its press is passed on.
            if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && e.type == SDL_KEYUP)
                in.pushBack();
            else if (onEvent) onEvent(e);
            break;
        case SDL_WINDOWEVENT:
            // Anything but focus and the pointer may have cost the window its pixels.
            if (e.window.event != SDL_WINDOWEVENT_ENTER && e.window.event != SDL_WINDOWEVENT_LEAVE &&
                e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
                e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
                redraw_ = true;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    int pw = 0, ph = 0;
                    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
                    geo_ = geo_.fitWindow(pw, ph);
                    // Drawing and toContent() read geo_, while the engine has to be told of the
                    // change separately.
                    engine_->setGeometry(geo_);
                    break;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The release may go to another window, so the touch is closed here. Clearing
                    // mouseDown_ makes a late button-up do nothing.
                    if (mouseDown_) {
                        mouseDown_ = false;
                        in.pushTouch(TouchPhase::Cancelled, 0, 0);
                    }
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    engine_->suspend();
                    if (onSuspend) onSuspend(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Leaving the maximised state also sends RESTORED, with no minimise before it.
                    // The check keeps onSuspend(false) for a real suspension.
                    if (engine_->suspended()) {
                        engine_->resume();
                        if (onSuspend) onSuspend(false);
                    }
                    break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine_->suspend();
            if (onSuspend) onSuspend(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (engine_->suspended()) {
                engine_->resume();
                if (onSuspend) onSuspend(false);
            }
            break;
        default:
            if (onEvent) onEvent(e);
            break;
    }
}

void DesktopHost::noteScene() {
    SceneManager& scenes = engine_->scenes();
    const Scene* now = scenes.current();
    // scene_ stays unchanged during a transition, so each later frame compares again and the
    // report goes out once it is over. The old pointer is only compared, never dereferenced.
    if (now == scene_ || scenes.transitioning()) return;
    scene_ = now;
    renderer_->sceneShown(now ? std::string_view(now->sceneName()) : std::string_view());
}

void DesktopHost::present() {
    // Only the present itself is timed, because the pacer detects vsync by how long this call
    // blocks. Drawing time inside the interval would look like waiting.
    const double t0 = clock_.nowMs();
    SDL_RenderPresent(sdlRenderer_);
    pacer_->presented(t0, clock_.nowMs());
    ++presents_;
}

bool DesktopHost::step() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    // A quit event ends the loop before another engine frame runs.
    if (quit_) return false;
    engine_->frame();
    noteScene();
    buildDrawList(engine_->stage(), drawList_);
    // Nothing moved: the window shows this frame already, and drawing it again costs a core for nothing.
    const uint64_t digest = drawListDigest(drawList_);
    // redraw_ starts true, so the first frame is presented whatever its digest is.
    if (redraw_ || digest != shown_) {
        renderer_->render(drawList_, geo_);
        present();
        shown_ = digest;
        redraw_ = false;
    }
    // A negative limit means none. With 0 the loop ends after its first step, whose frame has
    // already been drawn.
    if (opt_.quitAfterMs >= 0 && clock_.nowMs() - startMs_ >= opt_.quitAfterMs) quit_ = true;
    if (!quit_) pacer_->wait();
    return !quit_;
}

// Returns 1 when construction failed, 2 when the requested screenshot could not be saved, and 0
// otherwise.
int DesktopHost::run() {
    if (!ok()) return 1;
    while (step()) {}
    if (!opt_.screenshot.empty() && !saveScreenshot(opt_.screenshot)) return 2;
    return 0;
}

bool DesktopHost::saveScreenshot(const std::string& path) {
    // Draw the current frame again and read it back before presenting.
    buildDrawList(engine_->stage(), drawList_);
    // SDL does not keep the back buffer's contents after a present, so the pixels shown last
    // cannot simply be read.
    renderer_->render(drawList_, geo_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace wok::sdl
