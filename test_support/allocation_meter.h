#pragma once

#include <cstddef>

namespace test_support {

// Measures the heap memory that the code under test takes, through every
// operator new of the program (a test binary that links this replaces the
// global operator new and delete with counting ones). Counts from zero while
// the meter lives; one meter at a time.
class AllocationMeter {
 public:
  AllocationMeter();
  ~AllocationMeter();
  AllocationMeter(const AllocationMeter&) = delete;
  AllocationMeter& operator=(const AllocationMeter&) = delete;

  // The most bytes held at once since the meter started, over what was held
  // when it started.
  std::size_t PeakBytes() const;
};

}  // namespace test_support
