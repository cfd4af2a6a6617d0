#include "platform/native/Screenshot.h"

namespace wok {

bool Screenshot::validFileName(const std::string& name) {
    if (name.size() < 5 || name.size() > 128 || name[0] == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return name.compare(name.size() - 4, 4, ".png") == 0;
}

}  // namespace wok
