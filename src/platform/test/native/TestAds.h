#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/native/Ads.h"

namespace wok {

// Records every call; a test decides what the network answers with
// answer()/setLoaded(). Answers reach the listener on the next poll.
class TestAds final : public Ads {
public:
    void start(const std::string& id, AdListener l) override {
        calls.push_back("start " + id);
        listener_ = std::move(l);
    }
    void restart() override { calls.push_back("restart"); }
    void load(const std::string& p) override { calls.push_back("load " + p); }
    bool isLoaded(const std::string& p) const override { return loaded_.count(p) > 0; }
    void show(const std::string& p) override {
        calls.push_back("show " + p);
        shown = p;
    }
    void hide() override {
        calls.push_back("hide");
        shown.clear();
    }
    void poll(double) override {
        auto batch = std::move(queue_);
        queue_.clear();
        for (auto& e : batch) {
            if (e.type == AdEventType::loaded) loaded_.insert(e.placement);
            if (listener_) listener_(e);
        }
    }

    void answer(AdEvent e) { queue_.push_back(std::move(e)); }
    void setLoaded(const std::string& p, bool on) { on ? (void)loaded_.insert(p) : (void)loaded_.erase(p); }

    std::vector<std::string> calls;
    std::string shown;

private:
    AdListener listener_;
    std::set<std::string> loaded_;
    std::deque<AdEvent> queue_;
};

}  // namespace wok
