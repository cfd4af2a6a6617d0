/*
 * Accepts names that pass isSafeFileName and end in lower-case ".png".
 */
#include "platform/native/Screenshot.h"

#include "platform/net/Http.h"

namespace wok {

bool Screenshot::validFileName(const std::string& name) {
    return isSafeFileName(name) && name.ends_with(".png");
}

}  // namespace wok
