#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A thread's error status: the number of the last error and two texts about
// it, allocated only when there is something to say. The program keeps one
// record per thread in its per-thread data, which starts zero-filled; the
// record is constructed in place there when the thread is set up and
// destroyed explicitly when it is torn down, so the class has no virtual
// operations and a zero-filled record is already an empty one.
class ErrorStatusRecord {
 public:
  ErrorStatusRecord() = default;
  // Frees the two texts and clears the references to them.
  ~ErrorStatusRecord();
  ErrorStatusRecord(const ErrorStatusRecord&) = delete;
  ErrorStatusRecord& operator=(const ErrorStatusRecord&) = delete;

  std::int32_t CODE = 0;                   // the last error's number, 0 for none
  std::unique_ptr<std::string> MESSAGE;    // the last error's message, or none
  std::unique_ptr<std::string> PROCEDURE;  // the procedure that reported it, or none
};

}  // namespace platform
