#pragma once

#include <string>
#include <vector>

#include "platform/native/Screenshot.h"
#include "platform/sdl/display/SdlRenderer.h"

namespace wok::sdl {

// Draws the node's subtree into an off-screen RGBA target sized to its content
// bounds times `scale` (pixels per unit), cleared transparent, and writes it
// with IMG_SavePNG.
class SdlScreenshot final : public Screenshot {
public:
    SdlScreenshot(SdlRenderer& renderer, std::string documentsDir, double scale = 1)
        : renderer_(renderer), dir_(std::move(documentsDir)), scale_(scale) {}

    void save(const Node& node, const std::string& fileName, ScreenshotCallback onDone) override;
    void poll(double nowMs) override;

private:
    bool write(const Node& node, const std::string& path);

    SdlRenderer& renderer_;
    std::string dir_;
    double scale_;
    struct Done {
        bool ok;
        std::string path;
        ScreenshotCallback cb;
    };
    std::vector<Done> done_;
};

}  // namespace wok::sdl
