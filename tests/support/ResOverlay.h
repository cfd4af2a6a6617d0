#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace wok::testing {

// A resource folder that is the built one seen through links, with single
// files replaced by a test's own text (also after the game has started:
// level files are read afresh on every level start).
struct ResOverlay {
    TempDir dir{"wok-res"};

    explicit ResOverlay(const std::string& base) {
        namespace fs = std::filesystem;
        // The folders whose files a test replaces are folders of links, so a
        // replaced file is never the built one.
        auto ownFolder = [](const fs::path& name) { return name == "dat" || name == "eff"; };
        for (const auto& e : fs::directory_iterator(base)) {
            const fs::path name = e.path().filename();
            if (!ownFolder(name)) {
                fs::create_symlink(e.path(), dir.path / name);
                continue;
            }
            fs::create_directory(dir.path / name);
            for (const auto& f : fs::directory_iterator(e.path()))
                fs::create_symlink(f.path(), dir.path / name / f.path().filename());
        }
    }

    // Replaces "dat/<name>" or "eff/<name>" with `text`.
    void put(const std::string& name, const std::string& text) {
        const auto p = dir.path / name;
        std::filesystem::remove(p);
        std::ofstream(p) << text;
    }

    std::string str() const { return dir.str(); }
};

}  // namespace wok::testing
