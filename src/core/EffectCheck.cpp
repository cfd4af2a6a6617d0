/*
 * Reads each listed effect file with the emitter reader and turns each one that yields no config
 * into an error for the whole file.
 */
#include "core/EffectCheck.h"

#include "core/Catalogue.h"
#include "platform/particle/EmitterConfig.h"

namespace wok::DataValidator {

std::vector<DataError> effectFiles(const Assets& assets) {
    std::vector<DataError> errors;
    for (const char* file : kEffectFiles) {
        EmitterConfigRead read = readEffectFile(assets, file);
        if (!read.config) errors.push_back({.file = file, .message = std::move(read.error)});
    }
    return errors;
}

}  // namespace wok::DataValidator
