// Counts the bytes every library of this program asks of the heap while a
// window is open: malloc and its kin are replaced here and forward to glibc's.
#pragma once

#include <cstddef>

namespace wok::bench {

void heapCountStart();
// Bytes asked for since heapCountStart(); counting stops.
std::size_t heapCountStop();

}  // namespace wok::bench
