/*
 * Replaces the C allocation functions and adds requested sizes to a shared total while a flag is
 * set; nothing is subtracted on free, so the total is not live memory.
 */
#include "HeapCount.h"

#include <atomic>
#include <cerrno>

extern "C" {
// Forwarding to plain malloc here would call the replacement again without end.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<bool> counting{false};
std::atomic<std::size_t> bytes{0};

inline void note(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) bytes.fetch_add(n, std::memory_order_relaxed);
}
}  // namespace

// Every call from every shared library resolves to these first.
extern "C" {
void* malloc(size_t n) {
    note(n);
    return __libc_malloc(n);
}
void* calloc(size_t k, size_t n) {
    note(k * n);
    return __libc_calloc(k, n);
}
void* realloc(void* p, size_t n) {
    // Counts the whole new size: growing 100 bytes to 150 adds 150, not 50.
    note(n);
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
void* memalign(size_t a, size_t n) {
    note(n);
    return __libc_memalign(a, n);
}
void* aligned_alloc(size_t a, size_t n) {
    note(n);
    return __libc_memalign(a, n);
}
int posix_memalign(void** out, size_t a, size_t n) {
    note(n);
    void* p = __libc_memalign(a, n);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace wok::bench {

void heapCountStart() {
    // Zeroed before the flag opens, so no request of the new window is wiped.
    bytes.store(0);
    counting.store(true);
}

std::size_t heapCountStop() {
    counting.store(false);
    return bytes.load();
}

}  // namespace wok::bench
