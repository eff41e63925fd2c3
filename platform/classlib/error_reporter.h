#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/classlib/error_status_record.h"

namespace platform {

// The class library's error reporter, one object shared by every thread. It
// keeps, per thread, the names of the procedures running there (the latest
// one names the procedure an error happens in) and reaches each thread's own
// ErrorStatusRecord. Every operation takes the reporter's own lock.
class ErrorReporter {
 public:
  // Where the reporter finds the error status: at this offset in the calling
  // thread's block of per-thread data, so that every thread gets its own
  // record...
  struct ThreadDataOffset {
    std::ptrdiff_t offset = 0;
  };
  // ...or, for a record that does not lie in that block, at a fixed address
  // shared by every thread.
  using StatusLink = std::variant<std::monostate, ThreadDataOffset, ErrorStatusRecord*>;

  ErrorReporter() = default;
  // Shuts the reporter down: disposes its lists.
  virtual ~ErrorReporter();
  ErrorReporter(const ErrorReporter&) = delete;
  ErrorReporter& operator=(const ErrorReporter&) = delete;

  // Takes the calling thread's status record; when it lies in the calling
  // thread's per-thread data, every thread that uses the reporter later gets
  // the record at the same place in its own per-thread data.
  void Init(ErrorStatusRecord& status);
  // The calling thread's status record (before Init, or on a thread without
  // per-thread data, the reporter's own).
  ErrorStatusRecord& Status();

  // With a name, the calling thread enters that procedure; without, it
  // leaves its latest one (when it has one). Threads are told apart by their
  // standard thread id, which every live thread has, also one the runtime
  // has not met.
  void SetProcedureName(std::optional<std::string_view> name);
  // The calling thread's latest procedure name, or "".
  std::string ProcedureName() const;

  // Records the message (and the procedure it came from) in the calling
  // thread's status record and writes one line to standard error:
  // "tarnivelle: <procedure>: <message>", or "tarnivelle: <message>" outside
  // any procedure.
  void ReportError(std::string_view message);

  StatusLink STATUS;

 private:
  struct ProcedureEntry {
    std::thread::id thread;
    std::string name;
  };

  using ProcedureList = std::vector<ProcedureEntry>;

  ErrorStatusRecord& StatusLocked(void* threadData);
  // The calling thread's latest entry, or crend().
  ProcedureList::const_reverse_iterator LatestEntryLocked() const;
  std::string ProcedureNameLocked() const;

  mutable std::mutex mutex_;
  ProcedureList procedures_;
  ErrorStatusRecord ownStatus_;
};

}  // namespace platform
