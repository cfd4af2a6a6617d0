#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace wok::testing {

// A fresh folder under the system temp dir ("<tag>-XXXXXX", unique per run),
// removed with everything in it when the object goes away, also when an
// assertion ends the test early. Throws when the folder cannot be made.
struct TempDir {
    std::filesystem::path path;

    explicit TempDir(const std::string& tag = "wok") {
        std::string tmpl = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
        const char* made = ::mkdtemp(tmpl.data());
        if (!made) throw std::runtime_error("cannot create a folder from " + tmpl);
        path = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path.string(); }
};

}  // namespace wok::testing
