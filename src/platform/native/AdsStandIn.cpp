/*
 * Runs adverts on the clock passed to poll(). load() notes when a placement becomes due, show()
 * adds display nodes to the layer, and these calls queue events instead of calling the listener.
 * poll() then completes due loads, ends or updates a running video and delivers the queue, so time
 * stands still between polls. A placement has to be started, loaded and reported by a poll before
 * show() accepts it.
 */
#include "platform/native/AdsStandIn.h"

#include <cmath>
#include <cstdlib>

namespace wok {

AdsStandInOptions AdsStandInOptions::fromEnvironment() {
    AdsStandInOptions o;
    if (const char* f = std::getenv("WOKAROO_ADS_FAIL")) {
        const std::string v = f;
        // Any other value of the variable leaves both failures off.
        o.failStart = v == "start";
        o.failLoad = v == "1" || v == "load";
    }
    return o;
}

AdsStandIn::AdsStandIn(Group& layer, const ScreenGeometry& geometry, AdsStandInOptions options,
                       const TextMeasurer* measurer)
    : layer_(layer), geo_(geometry), opt_(options), measurer_(measurer) {}

AdsStandIn::~AdsStandIn() {
    // The nodes sit in the layer, not in this object, so they are taken out here. A Ref whose node
    // has already died reads null and is skipped.
    if (Node* b = banner_.get()) b->removeSelf();
    if (Node* v = video_.get()) v->removeSelf();
}

void AdsStandIn::emit(AdEventType type, const std::string& placement, const std::string& error) {
    events_.push_back({type, placement, error});
}

void AdsStandIn::start(const std::string& applicationId, AdListener listener) {
    calls_.push_back("start " + applicationId);
    appId_ = applicationId;
    // The listener is read at delivery, so events still queued from before go to the new one.
    listener_ = std::move(listener);
    started_ = !opt_.failStart && !applicationId.empty();
    if (started_) emit(AdEventType::started);
    else
        emit(AdEventType::startFailed, {},
             applicationId.empty() ? "no application id" : "the network refused to start");
}

void AdsStandIn::restart() {
    calls_.push_back("restart");
    // A stored listener is the mark of an earlier start(), so starting with an empty listener also
    // makes this return without an event.
    if (!listener_) return;  // never started
    started_ = !opt_.failStart && !appId_.empty();
    emit(started_ ? AdEventType::started : AdEventType::startFailed);
}

void AdsStandIn::load(const std::string& placement) {
    calls_.push_back("load " + placement);
    if (!started_) return emit(AdEventType::failed, placement, "not started");
    if (placement != bannerPlacement() && placement != videoPlacement())
        return emit(AdEventType::failed, placement, "unknown placement");
    // A repeated load is ignored without an event and does not move the due time. The lookup may
    // insert a false entry, which isLoaded() reads as not loaded.
    if (loaded_[placement] || loading_.count(placement)) return;  // one load at a time
    // Counted from the last poll: after a poll at 1000 with the default 800 ms, the first poll at
    // 1800 or later reports it.
    loading_[placement] = now_ + opt_.loadDelayMs;
}

bool AdsStandIn::isLoaded(const std::string& placement) const {
    auto it = loaded_.find(placement);
    return it != loaded_.end() && it->second;
}

void AdsStandIn::show(const std::string& placement) {
    calls_.push_back("show " + placement);
    if (!isLoaded(placement)) return emit(AdEventType::failed, placement, "not loaded");
    // The full design size is used when the geometry gives no visible size, and the origin falls
    // back to 0 without a pixel size.
    const double w = geo_.visibleWidth() > 0 ? geo_.visibleWidth() : geo_.width;
    const double h = geo_.visibleHeight() > 0 ? geo_.visibleHeight() : geo_.height;
    const double left = geo_.pixelWidth > 0 ? geo_.screenOriginX() : 0;
    const double top = geo_.pixelHeight > 0 ? geo_.screenOriginY() : 0;
    TextStyle st;
    st.font = "Calibri.ttf";
    if (placement == bannerPlacement()) {
        // Showing the banner leaves its loaded flag set, so after hide() it can be shown again
        // without a new load.
        if (banner_) return;
        const double bh = 50;
        auto& g = layer_.add<Group>();
        g.name = "adsBanner";
        g.x = left + w / 2;
        // Half a strip above the bottom edge: with top 0 and h 480 this gives 455.
        g.y = top + h - bh / 2;
        auto& strip = g.add<Rect>(w, bh, Color{0.92f, 0.92f, 0.92f, 1});
        strip.stroke = {0.5f, 0.5f, 0.5f, 1};
        strip.strokeWidth = 1;
        strip.hitTestable = true;
        strip.onTouch = [](Node&, const TouchEvent&) { return true; };  // the strip swallows its touches
        st.size = 18;
        g.add<Text>("Advert", st, measurer_).fill = {0.3f, 0.3f, 0.3f, 1};
        banner_ = g.ref();
        return;
    }
    if (video_) return;
    auto& g = layer_.add<Group>();
    g.name = "adsVideo";
    g.x = left + w / 2;
    g.y = top + h / 2;
    auto& screen = g.add<Rect>(w, h, Color{0.08f, 0.08f, 0.1f, 1});
    screen.hitTestable = true;
    screen.onTouch = [](Node&, const TouchEvent&) { return true; };  // covers everything below
    st.size = 28;
    auto& title = g.add<Text>("Advert video", st, measurer_);
    title.fill = {0.9f, 0.9f, 0.9f, 1};
    title.y = -20;
    st.size = 20;
    auto& count = g.add<Text>("", st, measurer_);
    count.fill = {0.9f, 0.9f, 0.9f, 1};
    count.y = 24;
    count.name = "adsCountdown";
    // Weak handles, so later polls find null instead of a dangling pointer if the nodes are
    // destroyed elsewhere.
    countdown_ = count.ref<Text>();
    video_ = g.ref();
    videoEnds_ = now_ + opt_.videoMs;
    loaded_[placement] = false;  // a video is used up by showing it
    updateCountdown();
}

void AdsStandIn::updateCountdown() {
    if (Text* t = countdown_.get()) {
        // Rounds up, so 4001 ms left reads 5 and the last millisecond still reads 1; a late poll
        // is clamped to 0.
        const int left = int(std::ceil(std::max(0.0, videoEnds_ - now_) / 1000.0));
        const std::string s = std::to_string(left);
        if (t->text() != s) t->setText(s);
    }
}

void AdsStandIn::closeVideo(bool watched) {
    if (Node* v = video_.get()) v->removeSelf();
    video_ = {};
    countdown_ = {};
    // Queued ahead of playbackEnded, so a listener knows about the reward before it hears that the
    // video closed.
    if (watched) emit(AdEventType::rewardedCompleted, videoPlacement());
    emit(AdEventType::playbackEnded, videoPlacement());
}

void AdsStandIn::hide() {
    calls_.push_back("hide");
    if (Node* b = banner_.get()) b->removeSelf();
    banner_ = {};
    if (video_) closeVideo(false);
}

void AdsStandIn::poll(double nowMs) {
    // Set before anything else, so a load() or show() made by a listener below is timed from this
    // frame.
    now_ = nowMs;
    for (auto it = loading_.begin(); it != loading_.end();) {
        if (it->second > nowMs) {
            ++it;
            continue;
        }
        // Copied before the erase, which destroys the key it comes from.
        const std::string placement = it->first;
        it = loading_.erase(it);
        if (opt_.failLoad) emit(AdEventType::failed, placement, "no fill");
        else {
            loaded_[placement] = true;
            emit(AdEventType::loaded, placement);
        }
    }
    if (video_) {
        if (nowMs >= videoEnds_) closeVideo(true);
        else updateCountdown();
    }
    // A listener may call back in (load after loaded): take the batch first.
    std::deque<AdEvent> batch;
    // Events raised by a listener go into the emptied queue and wait for the next poll; appending
    // to the deque being walked would invalidate its iterators.
    batch.swap(events_);
    for (const AdEvent& e : batch)
        if (listener_) listener_(e);
}

}  // namespace wok
