#pragma once

#include <functional>
#include <string>

#include "platform/display/Node.h"
#include "platform/loop/Pollable.h"

namespace wok {

// ok is false when the picture could not be written; path is where it went
// (empty on failure).
using ScreenshotCallback = std::function<void(bool ok, const std::string& path)>;

// Saves a display node and its children, including the parts off the screen,
// as a PNG with a transparent background in the documents folder. The
// callback runs from poll() on the loop, never inside save().
class Screenshot : public Pollable {
public:
    virtual void save(const Node& node, const std::string& fileName, ScreenshotCallback onDone) = 0;

    // A plain file name: 1-128 characters of A-Z a-z 0-9 . _ -, not starting
    // with a dot, ending in ".png".
    static bool validFileName(const std::string& name);
};

}  // namespace wok
