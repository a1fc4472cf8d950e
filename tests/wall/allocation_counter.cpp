// Counts the allocations of the wall test program, so that a test can show
// that a stretch of code allocates nothing. Every plain operator new of the
// program passes through here; the array forms reach it through the library.
#include "wall/allocation_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quendo::test {

long long allocationCount() { return allocations.load(); }

}  // namespace quendo::test
