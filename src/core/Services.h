#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/native/Ads.h"
#include "platform/native/Native.h"
#include "platform/native/Screenshot.h"
#include "platform/native/Social.h"
#include "platform/native/TextField.h"
#include "platform/net/Http.h"
#include "platform/store/Credentials.h"
#include "platform/store/KeyValueStore.h"

namespace wok {

// The backend service and game server used when none is given.
inline constexpr const char* kDefaultBackendUrl = "http://127.0.0.1:8080";

// The platform services the game runs on, built by the host (desktop or
// tests) and handed to the App.
struct Services {
    Audio& audio;
    Http& http;
    KeyValueStore& store;
    Credentials& credentials;
    Native& native;
    TextInputHost& keyboard;
    Ads& ads;
    Social& social;
    Screenshot& screenshot;
    std::string documentsDir;
    std::string tempDir;
    std::string backendUrl = kDefaultBackendUrl;  // the backend service and game server
    uint64_t randomSeed = 5489u;
    bool debugOverlay = false;  // the debug overlay build switch
};

}  // namespace wok
