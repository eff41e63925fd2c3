#include "platform/classlib/error_reporter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "platform/runtime/program_runtime.h"

namespace platform {
namespace {

std::uintptr_t AddressOf(const void* pointer) {
  return reinterpret_cast<std::uintptr_t>(pointer);
}

// The record's offset in the calling thread's block of per-thread data, or
// nothing when the record does not lie in that block (or the thread has
// none).
std::optional<std::ptrdiff_t> OffsetInThreadData(const ErrorStatusRecord& record, void* data) {
  if (data == nullptr) return std::nullopt;
  const std::uintptr_t block = AddressOf(data);
  const std::uintptr_t address = AddressOf(&record);
  const std::size_t extent = ThreadDataSize();
  if (address < block || extent < sizeof(ErrorStatusRecord) ||
      address - block > extent - sizeof(ErrorStatusRecord)) {
    return std::nullopt;
  }
  return static_cast<std::ptrdiff_t>(address - block);
}

ErrorStatusRecord& RecordInThreadData(void* data, std::ptrdiff_t offset) {
  return *reinterpret_cast<ErrorStatusRecord*>(static_cast<std::byte*>(data) + offset);
}

void SetText(std::unique_ptr<std::string>& text, std::string_view value) {
  if (text) {
    text->assign(value);
  } else {
    text = std::make_unique<std::string>(value);
  }
}

}  // namespace

ErrorReporter::~ErrorReporter() {
  std::lock_guard lock(mutex_);
  procedures_.clear();
  procedures_.shrink_to_fit();
}

// The calling thread's per-thread data is asked for before the lock is
// taken: a thread that has none yet gets it now, and the thread
// initialisation that then runs may itself use the reporter.
void ErrorReporter::Init(ErrorStatusRecord& status) {
  void* const threadData = ThreadData();
  std::lock_guard lock(mutex_);
  if (const auto offset = OffsetInThreadData(status, threadData)) {
    STATUS = ThreadDataOffset{*offset};
  } else {
    STATUS = &status;
  }
}

ErrorStatusRecord& ErrorReporter::Status() {
  void* const threadData = ThreadData();
  std::lock_guard lock(mutex_);
  return StatusLocked(threadData);
}

// A thread without per-thread data (the runtime has ended, or never ran)
// has no record of its own and gets the reporter's.
ErrorStatusRecord& ErrorReporter::StatusLocked(void* threadData) {
  if (const auto* link = std::get_if<ThreadDataOffset>(&STATUS)) {
    return threadData != nullptr ? RecordInThreadData(threadData, link->offset) : ownStatus_;
  }
  if (auto* const* record = std::get_if<ErrorStatusRecord*>(&STATUS)) return **record;
  return ownStatus_;
}

void ErrorReporter::SetProcedureName(std::optional<std::string_view> name) {
  std::lock_guard lock(mutex_);
  if (name) {
    procedures_.push_back({std::this_thread::get_id(), std::string(*name)});
    return;
  }
  const auto latest = LatestEntryLocked();
  if (latest != procedures_.crend()) procedures_.erase(std::next(latest).base());
}

std::string ErrorReporter::ProcedureName() const {
  std::lock_guard lock(mutex_);
  return ProcedureNameLocked();
}

ErrorReporter::ProcedureList::const_reverse_iterator ErrorReporter::LatestEntryLocked() const {
  const std::thread::id self = std::this_thread::get_id();
  return std::find_if(procedures_.crbegin(), procedures_.crend(),
                      [self](const ProcedureEntry& entry) { return entry.thread == self; });
}

std::string ErrorReporter::ProcedureNameLocked() const {
  const auto latest = LatestEntryLocked();
  return latest == procedures_.crend() ? std::string() : latest->name;
}

void ErrorReporter::ReportError(std::string_view message) {
  void* const threadData = ThreadData();
  std::lock_guard lock(mutex_);
  const std::string procedure = ProcedureNameLocked();
  ErrorStatusRecord& status = StatusLocked(threadData);
  SetText(status.MESSAGE, message);
  if (procedure.empty()) {
    status.PROCEDURE.reset();
  } else {
    SetText(status.PROCEDURE, procedure);
  }
  std::string line = "tarnivelle: ";
  if (!procedure.empty()) line += procedure + ": ";
  line.append(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
