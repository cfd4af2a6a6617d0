#pragma once

#include <memory>

#include "platform/native/AdsStandIn.h"
#include "platform/native/Native.h"
#include "platform/native/SocialStandIn.h"
#include "platform/sdl/loop/DesktopHost.h"

namespace wok::sdl {

// The advert stand-in drawing in the host's app-wide layer, its failure
// setting from WOKAROO_ADS_FAIL. The caller registers it as a pollable.
std::unique_ptr<AdsStandIn> makeDesktopAds(DesktopHost& host);

// The social stand-in reading photos from the documents folder and writing
// them to <data dir>/social-outbox, logging through SDL_Log; secret and
// refusal from WOKAROO_SOCIAL_SECRET / WOKAROO_SOCIAL_REFUSE, token expiry
// from the native wall clock.
std::unique_ptr<SocialStandIn> makeDesktopSocial(const DesktopHost& host, const Native& native);

}  // namespace wok::sdl
