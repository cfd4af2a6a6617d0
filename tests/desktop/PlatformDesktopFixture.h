#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/loop/Pollable.h"

namespace wok::testing {

// A fresh folder under the system temp dir, removed afterwards.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wok-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string str() const { return path.string(); }
};

// Polls until `done` or a generous real-time guard passes (the guard only
// keeps a broken build from hanging; nothing asserts on elapsed time).
inline bool pollUntil(Pollable& p, const std::function<bool()>& done, double guardSeconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        p.poll(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace wok::testing
