/*
 * Replaces the global operator new and delete to track heap bytes held and their peak while a
 * meter exists. The counters are shared by the whole program, so only one meter can be used at a
 * time.
 */
#include "test_support/allocation_meter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

// operator new and delete are global, so their counters are too: the program
// has exactly one heap to measure.
namespace {

std::atomic<bool> counting{false};
std::atomic<long long> held{0};
std::atomic<long long> peak{0};

void Count(void* block, long long sign) {
  if (block == nullptr || !counting.load(std::memory_order_relaxed)) return;
  const auto size = static_cast<long long>(malloc_usable_size(block));
  const long long now = held.fetch_add(sign * size, std::memory_order_relaxed) + sign * size;
  long long highest = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads highest, so the loop ends once this or a higher peak is stored.
  // Blocks of 64 and 32, then freeing the 64, leave 32 held and a peak of 96.
  while (now > highest && !peak.compare_exchange_weak(highest, now, std::memory_order_relaxed)) {
  }
}

}  // namespace

void* operator new(std::size_t size) {
  // malloc(0) may return null, which would look like a failure.
  void* block = std::malloc(std::max<std::size_t>(size, 1));
  if (block == nullptr) throw std::bad_alloc();
  Count(block, 1);
  return block;
}

void operator delete(void* block) noexcept {
  // Counted before the free, because the size is read from the block.
  Count(block, -1);
  std::free(block);
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
  Count(block, -1);
  std::free(block);
}

namespace test_support {

AllocationMeter::AllocationMeter() {
  held = 0;
  peak = 0;
  counting = true;
}

AllocationMeter::~AllocationMeter() {
  counting = false;
}

std::size_t AllocationMeter::PeakBytes() const {
  return static_cast<std::size_t>(std::max<long long>(peak.load(), 0));
}

}  // namespace test_support
