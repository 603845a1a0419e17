// The test program's global operator new and delete, on malloc and free, with a one-shot failure switch.
// Kept alone in this file so that no caller sees them inline.
#include "AllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool t_refuseNext = false;
} // namespace

void gametest::refuseNextAllocation() { t_refuseNext = true; }

void* operator new(std::size_t size) {
    if (t_refuseNext) {
        t_refuseNext = false;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The no-throw forms too (std::stable_sort's buffer uses them), or their blocks would meet the other free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
