/*
 * Checks that the error reporter keeps its state apart for each thread: the stack of procedure
 * names, and the status record that receives the latest error. The first two tests need only a
 * reporter. The others use a fixture that starts the runtime with one module, whose thread
 * routines build and destroy a status record in the thread's own data, so that one offset leads to
 * a different record on each thread.
 */
#include "platform/classlib/error_reporter.h"

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/display/headless/headless_display.h"

#include "platform/runtime/program_runtime.h"

namespace platform {
namespace {

// Names form a stack: setting a name pushes it and setting nullopt pops the latest. The thread is
// joined at once, so the worker goes through its own two names while Main and Inner stay on this
// thread's stack.
TEST(ErrorReporterTest, ProcedureNamesArePerThread) {
  ErrorReporter reporter;
  reporter.SetProcedureName("Main");
  reporter.SetProcedureName("Inner");
  std::thread([&] {
    reporter.SetProcedureName("Worker");
    reporter.SetProcedureName("WorkerInner");
    reporter.SetProcedureName(std::nullopt);
    EXPECT_EQ(reporter.ProcedureName(), "Worker") << "the worker's latest name was not removed";
    reporter.SetProcedureName(std::nullopt);
    EXPECT_EQ(reporter.ProcedureName(), "") << "the worker sees another thread's name";
    reporter.SetProcedureName(std::nullopt);  // none left: changes nothing
  }).join();
  EXPECT_EQ(reporter.ProcedureName(), "Inner") << "another thread removed this thread's name";
  reporter.SetProcedureName(std::nullopt);
  EXPECT_EQ(reporter.ProcedureName(), "Main") << "removing took more than the latest name";
  reporter.SetProcedureName(std::nullopt);
  reporter.SetProcedureName(std::nullopt);
  EXPECT_EQ(reporter.ProcedureName(), "") << "a name outlived its removal";
}

// The prefix depends on the names set at the moment of the call: none for the first report, Main
// for the second. The record must end up with the second report, not with "outside".
TEST(ErrorReporterTest, ReportErrorNamesTheRunningProcedure) {
  ErrorStatusRecord status;
  ErrorReporter reporter;
  reporter.Init(status);
  testing::internal::CaptureStderr();
  reporter.ReportError("outside");
  reporter.SetProcedureName("Main");
  reporter.ReportError("disk full");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tarnivelle: outside\ntarnivelle: Main: disk full\n")
      << "the lines on standard error are wrong";
  ASSERT_TRUE(status.MESSAGE && status.PROCEDURE) << "the error was not recorded";
  EXPECT_EQ(*status.MESSAGE, "disk full") << "wrong message recorded";
  EXPECT_EQ(*status.PROCEDURE, "Main") << "wrong procedure recorded";
}

// A program of one module whose per-thread data holds, after a template of
// its own, an ErrorStatusRecord in the zero-filled part, set up and torn down
// by its thread routines as the demonstration program does.
constexpr std::size_t kTemplateSize = 32;
const std::byte kTemplate[kTemplateSize] = {};

// The record begins right behind the template, 32 bytes into the calling thread's data, so the
// same call gives another object on another thread. The launder is there because the object is
// made by placement new in raw bytes.
ErrorStatusRecord& ThreadRecord() {
  return *std::launder(
      reinterpret_cast<ErrorStatusRecord*>(static_cast<std::byte*>(ThreadData()) + kTemplateSize));
}
void ConstructRecord() {
  new (&ThreadRecord()) ErrorStatusRecord();
}
void ReleaseRecord() {
  ThreadRecord().~ErrorStatusRecord();
}

class ErrorReporterThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    // Static because the descriptor holds pointers into this array, and the runtime started from
    // it runs on after SetUp has returned.
    static const ModuleRecord modules[] = {
        {.priority = 5, .threadInit = ConstructRecord, .threadTerm = ReleaseRecord}};
    ProgramDescriptor descriptor;
    descriptor.modulesBegin = std::begin(modules);
    descriptor.modulesEnd = std::end(modules);
    descriptor.threadTemplate = kTemplate;
    descriptor.templateSize = kTemplateSize;
    descriptor.zeroFilledSize = sizeof(ErrorStatusRecord);
    UseDisplay(std::make_shared<HeadlessDisplay>());
    // A failed start is fatal here, and googletest then skips the test body, so no test reads
    // thread data that was never set up.
    ASSERT_EQ(StartRuntime(nullptr, descriptor, 0), 1) << StartFailureReason();
  }
  void TearDown() override { FinishProgram(); }
};

TEST_F(ErrorReporterThreadTest, StatusIsTheCallingThreadsOwnRecord) {
  ErrorReporter reporter;
  reporter.Init(ThreadRecord());
  EXPECT_TRUE(std::holds_alternative<ErrorReporter::ThreadDataOffset>(reporter.STATUS))
      << "a record in the per-thread data was kept by its address";
  testing::internal::CaptureStderr();
  reporter.ReportError("first thread");
  const ErrorStatusRecord* otherRecord = nullptr;
  RunInPlatformThread([&] {
    EXPECT_EQ(&reporter.Status(), &ThreadRecord()) << "Status() is not this thread's record";
    // Only the address is kept for the comparison below; the record must not be read through it
    // once its thread has ended.
    otherRecord = &reporter.Status();
    EXPECT_EQ(otherRecord->MESSAGE, nullptr) << "a new thread's record is not fresh";
    // Its texts are freed when the thread's record is released.
    reporter.ReportError("other thread");
  });
  testing::internal::GetCapturedStderr();
  EXPECT_NE(otherRecord, &ThreadRecord()) << "two threads share one record";
  EXPECT_EQ(&reporter.Status(), &ThreadRecord()) << "Status() lost the first thread's record";
  ASSERT_NE(ThreadRecord().MESSAGE, nullptr) << "the first thread's error was not recorded";
  EXPECT_EQ(*ThreadRecord().MESSAGE, "first thread") << "another thread's record was written";
}

// A heap record has no offset within the per-thread data, so both threads must get the one address
// given to Init.
TEST_F(ErrorReporterThreadTest, ARecordOutsideThePerThreadDataIsSharedByAddress) {
  auto shared = std::make_unique<ErrorStatusRecord>();
  ErrorReporter reporter;
  reporter.Init(*shared);
  RunInPlatformThread(
      [&] { EXPECT_EQ(&reporter.Status(), shared.get()) << "the record's address was not kept"; });
  EXPECT_EQ(&reporter.Status(), shared.get()) << "the record's address was not kept";
}

}  // namespace
}  // namespace platform
