#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/native/Native.h"
#include "platform/net/Http.h"
#include "platform/store/Credentials.h"
#include "platform/store/KeyValueStore.h"

namespace wok {

// The platform services the game runs on, built by the host (desktop or
// tests) and handed to the App.
struct Services {
    Audio& audio;
    Http& http;
    KeyValueStore& store;
    Credentials& credentials;
    Native& native;
    std::string documentsDir;
    std::string tempDir;
    uint64_t randomSeed = 5489u;
    bool debugOverlay = false;  // the debug overlay build switch
};

}  // namespace wok
