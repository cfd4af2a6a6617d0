#pragma once

#include <string>
#include <vector>

#include "platform/native/Screenshot.h"

namespace wok {

// Records each save with the node's content bounds; answers on the next poll.
class TestScreenshot final : public Screenshot {
public:
    struct Saved {
        std::string nodeName;
        std::string fileName;
        Bounds bounds;
    };
    void save(const Node& node, const std::string& fileName, ScreenshotCallback onDone) override {
        const bool ok = !fail && validFileName(fileName);
        if (ok) saved.push_back({node.name, fileName, node.contentBounds()});
        pending_.push_back({ok, ok ? "documents/" + fileName : std::string(), std::move(onDone)});
    }
    void poll(double) override {
        auto p = std::move(pending_);
        pending_.clear();
        for (auto& d : p)
            if (d.cb) d.cb(d.ok, d.path);
    }

    bool fail = false;
    std::vector<Saved> saved;

private:
    struct Pending {
        bool ok;
        std::string path;
        ScreenshotCallback cb;
    };
    std::vector<Pending> pending_;
};

}  // namespace wok
