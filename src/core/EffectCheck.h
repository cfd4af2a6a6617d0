#pragma once

#include <vector>

#include "core/DataValidator.h"
#include "platform/display/Assets.h"

namespace wok::DataValidator {

// Every shipped effect file (kEffectFiles), read through the reader the scenes
// make their emitters with: an error for each one missing or broken.
std::vector<DataError> effectFiles(const Assets& assets);

}  // namespace wok::DataValidator
