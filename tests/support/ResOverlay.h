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
        for (const auto& e : fs::directory_iterator(base)) {
            if (e.path().filename() == "dat") continue;
            fs::create_symlink(e.path(), dir.path / e.path().filename());
        }
        fs::create_directory(dir.path / "dat");
        for (const auto& e : fs::directory_iterator(fs::path(base) / "dat"))
            fs::create_symlink(e.path(), dir.path / "dat" / e.path().filename());
    }

    // Replaces "dat/<name>" (or any file under the folder) with `text`.
    void put(const std::string& name, const std::string& text) {
        const auto p = dir.path / name;
        std::filesystem::remove(p);
        std::ofstream(p) << text;
    }

    std::string str() const { return dir.str(); }
};

}  // namespace wok::testing
