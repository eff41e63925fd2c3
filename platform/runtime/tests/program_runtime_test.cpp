/*
 * Runs the program runtime with fake modules whose routines write to a shared trace, and compares
 * that trace with the exact order expected. The fixture installs a start check and display hooks;
 * a test then starts the runtime from a descriptor, takes the trace, finishes the program and
 * takes it again. Taking the trace also empties it, so each comparison covers only what happened
 * since the last one. Other tests cover per-thread data, threads the runtime meets late, failed
 * starts and the exit code. The floating-point test stands apart and needs no running program.
 */
#include "platform/runtime/program_runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

#include "platform/runtime/platform_modules.h"

namespace platform {
namespace {

// These programs open no window: their start needs no display.
bool NoDisplayNeeded(std::string&) {
  return true;
}

// What the fake modules did, in order. Routines are plain function pointers,
// so they reach the trace through this function.
struct TraceLog {
  std::mutex mutex;
  std::vector<std::string> entries;
};

// Built on first use, which the language makes thread-safe, so a routine on whichever thread comes
// first can already write to it.
TraceLog& Log() {
  static TraceLog log;
  return log;
}

void Append(const std::string& entry) {
  const std::lock_guard lock(Log().mutex);
  Log().entries.push_back(entry);
}

std::vector<std::string> TakeTrace() {
  const std::lock_guard lock(Log().mutex);
  // Moving the entries out and leaving an empty vector happens under one lock, so no entry is lost
  // or seen twice.
  return std::exchange(Log().entries, {});
}

// Gives for example " e1 t0": the event system is up for the process, but not yet for the calling
// thread.
std::string Flags() {
  return std::string(" e") + (PlatformModulesInitialised() ? "1" : "0") + " t" +
         (PlatformThreadInitialised() ? "1" : "0");
}

// Module routines of the fake module named Name. The module and thread
// routines also note what the platform's event system looked like then, and
// the thread routines which thread's data they ran in.
template <char Name>
struct Fake {
  static void PreStart() { Append(std::string("pre ") + Name); }
  static void ThreadPreInit() { Append(std::string("tpi ") + Name); }
  static void ModuleInit() { Append(std::string("mi ") + Name + Flags()); }
  static void ModuleTerm() { Append(std::string("mt ") + Name + Flags()); }
  static void ThreadInit() {
    Append(std::string("ti ") + Name + " #" + std::to_string(ThreadNumber()) + Flags());
  }
  static void ThreadTerm() {
    Append(std::string("tt ") + Name + " #" + std::to_string(ThreadNumber()) + Flags());
  }
  // The fields go by position: priority, module start and end, thread start and end, then the two
  // early routines. Records written out by hand below rely on this order.
  static constexpr ModuleRecord Record(std::int32_t priority) {
    return {priority, ModuleInit, ModuleTerm, ThreadInit, ThreadTerm, PreStart, ThreadPreInit};
  }
};

// A program module table across several priorities: A is the program module
// proper, first of priority 5; D shares priority 200 with the event system.
const std::array kProgramTable = {
    Fake<'A'>::Record(5),   Fake<'B'>::Record(100), Fake<'C'>::Record(5),
    Fake<'D'>::Record(200), Fake<'E'>::Record(250), Fake<'F'>::Record(1),
};

// Per-thread data: 8 bytes from the template, then 24 zero bytes.
constexpr std::array<unsigned char, 8> kTemplate = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::size_t kZeroFilled = 24;
constexpr std::size_t kAlignment = 64;

// Stores pointers to the module table and the template, not copies, so the caller's table must
// outlive the use of the descriptor.
ProgramDescriptor Descriptor(const ModuleRecord* begin, const ModuleRecord* end) {
  ProgramDescriptor descriptor;
  descriptor.modulesBegin = begin;
  descriptor.modulesEnd = end;
  descriptor.threadTemplate = kTemplate.data();
  descriptor.templateSize = kTemplate.size();
  descriptor.zeroFilledSize = kZeroFilled;
  descriptor.threadDataAlignment = kAlignment;
  return descriptor;
}

ProgramDescriptor ProgramDescriptorOfTable() {
  return Descriptor(kProgramTable.data(), kProgramTable.data() + kProgramTable.size());
}

// Whether a block holds exactly a fresh copy: template, then zeroes.
bool IsFreshBlock(const void* data) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Null and misaligned blocks are turned away before a byte is read.
  if (data == nullptr || reinterpret_cast<std::uintptr_t>(data) % kAlignment != 0) return false;
  if (std::memcmp(bytes, kTemplate.data(), kTemplate.size()) != 0) return false;
  for (std::size_t i = 0; i < kZeroFilled; ++i) {
    if (bytes[kTemplate.size() + i] != 0) return false;
  }
  return true;
}

void DisplayInit() {
  Append("display init");
}
void DisplayTerm() {
  Append("display term");
}

// The thread initialisation of every module and then their termination, on
// a thread other than the first.
std::vector<std::string> OtherThreadRun(std::int32_t number) {
  // Thread starts go from high priority to low and the ends exactly backwards. The e flag stays 1
  // since the process is already up, while t turns 1 only between D (200) and B (100), and drops
  // back to 0 at the same place on the way out.
  const std::string n = " #" + std::to_string(number);
  return {"ti E" + n + " e1 t0", "ti D" + n + " e1 t0", "ti B" + n + " e1 t1",
          "ti A" + n + " e1 t1", "ti C" + n + " e1 t1", "ti F" + n + " e1 t1",
          "tt F" + n + " e1 t1", "tt C" + n + " e1 t1", "tt A" + n + " e1 t1",
          "tt B" + n + " e1 t1", "tt D" + n + " e1 t0", "tt E" + n + " e1 t0"};
}

// The first thread's termination and every module's, at the end of a
// program of kProgramTable.
std::vector<std::string> FirstThreadFinish() {
  // Modules end in the reverse of their start order, each one's thread routine just before its
  // module routine. Display ends between A (5) and B (100); the event system ends before D, so D
  // and E see e0 t0.
  return {
      "tt F #1 e1 t1", "mt F e1 t1",    "tt C #1 e1 t1", "mt C e1 t1", "tt A #1 e1 t1",
      "mt A e1 t1",    "display term",  "tt B #1 e1 t1", "mt B e1 t1", "tt D #1 e0 t0",
      "mt D e0 t0",    "tt E #1 e0 t0", "mt E e0 t0",
  };
}

class ProgramRuntimeTest : public ::testing::Test {
 protected:
  ProgramRuntimeTest() {
    SetPlatformStartCheck(NoDisplayNeeded, {});
    SetDisplayModuleHooks(DisplayInit, DisplayTerm);
    // Drops entries left from before this test, so that the first comparison starts from nothing.
    TakeTrace();
  }
  ~ProgramRuntimeTest() override {
    // Ends a program that a test left running while the display hooks are still set. After a test
    // that finished its own program, or never had one, this call must do nothing.
    FinishProgram();
    SetDisplayModuleHooks(nullptr, nullptr);
    SetPlatformStartCheck({}, {});
    TakeTrace();
  }

  static void Start() {
    const ProgramDescriptor descriptor = ProgramDescriptorOfTable();
    ASSERT_EQ(StartRuntime(nullptr, descriptor, 0), 1) << StartFailureReason();
  }
};

TEST_F(ProgramRuntimeTest, StartAndFinishRunTheRoutinesInPriorityAndTableOrder) {
  // Every module's "pre" routine runs before the first module starts; after that each module runs
  // its three start routines together. Priorities fall from E (250) to F (1), and A comes before C
  // because both have 5 and A stands first in the table. D still sees e0 t0 and B sees e1 t1, so
  // the event system starts after the program's own modules of priority 200.
  const std::vector<std::string> start = {
      "pre E",        "pre D",         "pre B",      "pre A",         "pre C",
      "pre F",        "tpi E",         "mi E e0 t0", "ti E #1 e0 t0", "tpi D",
      "mi D e0 t0",   "ti D #1 e0 t0", "tpi B",      "mi B e1 t1",    "ti B #1 e1 t1",
      "display init", "tpi A",         "mi A e1 t1", "ti A #1 e1 t1", "tpi C",
      "mi C e1 t1",   "ti C #1 e1 t1", "tpi F",      "mi F e1 t1",    "ti F #1 e1 t1",
  };
  // A second run in the same process goes exactly like the first.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Start();
    EXPECT_EQ(TakeTrace(), start);
    EXPECT_EQ(ThreadNumber(), 1);
    EXPECT_TRUE(IsFreshBlock(ThreadData())) << "first thread's block not template plus zeroes";
    // Spoils the whole block, so the second run passes only if its data is filled from the
    // template again.
    std::memset(ThreadData(), 0xAB, kTemplate.size() + kZeroFilled);
    RunMainProcedure([] { Append("main #" + std::to_string(ThreadNumber())); });
    ShutDownRuntime();
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{"main #1"}) << "shut-down ran a routine";
    FinishProgram();
    EXPECT_EQ(TakeTrace(), FirstThreadFinish());
    EXPECT_FALSE(PlatformModulesInitialised());
    EXPECT_EQ(ThreadNumber(), 0) << "the ended first thread kept its number";
  }
}

TEST_F(ProgramRuntimeTest, StartFailuresRunNoRoutine) {
  // Priority 250 starts in the other tests; 256 is refused, and the valid module beside it must
  // not run either.
  const std::array<ModuleRecord, 2> badPriority = {Fake<'A'>::Record(5), Fake<'B'>::Record(256)};
  struct Case {
    const char* name;
    bool failCheck;
    ProgramDescriptor descriptor;
    const char* reason;  // part of the reason expected
  };
  ProgramDescriptor badAlignment = ProgramDescriptorOfTable();
  // 48 is 32 + 16, two bits set, so it is no power of two.
  badAlignment.threadDataAlignment = 48;
  const Case cases[] = {
      {"start check fails", true, ProgramDescriptorOfTable(), "no display"},
      {"priority out of range", false, Descriptor(badPriority.data(), badPriority.data() + 2),
       "priority 256"},
      {"alignment not a power of two", false, badAlignment, "alignment 48"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the last two cases the check would pass, so the refusal must come from the descriptor,
    // and the release still must not run.
    SetPlatformStartCheck(
        [&](std::string& reason) {
          reason = "no display";
          return !c.failCheck;
        },
        [] { Append("release"); });
    EXPECT_EQ(StartRuntime(nullptr, c.descriptor, 0), 0);
    EXPECT_NE(std::string(StartFailureReason()).find(c.reason), std::string::npos)
        << "reason: " << StartFailureReason();
    EXPECT_EQ(ThreadNumber(), 0);
    EXPECT_EQ(ThreadData(), nullptr) << "a thread got data without a runtime";
    // Finishing after a failed start has nothing to undo and must leave no trace.
    FinishProgram();
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{}) << "a routine or the release ran";
    EXPECT_FALSE(PlatformModulesInitialised());
  }
  SetPlatformStartCheck(NoDisplayNeeded, {});
  Start();
  EXPECT_STREQ(StartFailureReason(), "") << "success left the old reason";
}

TEST_F(ProgramRuntimeTest, StartingTwiceFailsAndLeavesTheRunningProgramAlone) {
  Start();
  TakeTrace();
  const ProgramDescriptor descriptor = ProgramDescriptorOfTable();
  // The refusal must not touch the first program: its number stays 1, and its finish below gives
  // the usual trace exactly once.
  EXPECT_EQ(StartRuntime(nullptr, descriptor, 0), 0);
  EXPECT_STRNE(StartFailureReason(), "");
  EXPECT_EQ(TakeTrace(), std::vector<std::string>{}) << "the second start ran routines";
  EXPECT_EQ(ThreadNumber(), 1);
  FinishProgram();
  EXPECT_EQ(TakeTrace(), FirstThreadFinish()) << "the first program did not end once";
}

TEST_F(ProgramRuntimeTest, ThePlatformStartIsReleasedOnceAtTheEnd) {
  // The release comes from whichever call is first. With ShutDownRuntime it runs at once, without
  // ending a module, and FinishProgram then adds none; without it, FinishProgram releases as its
  // last step, after E has ended.
  for (const bool shutDown : {true, false}) {
    SCOPED_TRACE(shutDown ? "with ShutDownRuntime" : "FinishProgram only");
    SetPlatformStartCheck([](std::string&) { return true; }, [] { Append("release"); });
    Start();
    TakeTrace();
    if (shutDown) {
      ShutDownRuntime();
      EXPECT_EQ(TakeTrace(), std::vector<std::string>{"release"});
    }
    FinishProgram();
    std::vector<std::string> trace = TakeTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "release"), shutDown ? 0 : 1);
    if (!shutDown) {
      EXPECT_EQ(trace.back(), "release") << "released before the modules ended";
    }
    ShutDownRuntime();
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{}) << "released twice";
  }
}

TEST_F(ProgramRuntimeTest, EveryThreadGetsItsOwnFreshBlock) {
  Start();
  void* first = ThreadData();
  EXPECT_TRUE(IsFreshBlock(first));
  std::memset(first, 0xAB, kTemplate.size() + kZeroFilled);

  constexpr int kThreads = 4;
  // Keeps all the threads alive until each has its block. Otherwise one could end early and its
  // freed address be handed to the next, which would look like sharing.
  std::latch allHaveData(kThreads);
  std::mutex mutex;
  std::set<void*> blocks = {first};
  std::set<std::int32_t> numbers = {1};
  bool allFresh = true;
  bool allKept = true;
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      void* data = ThreadData();
      {
        // The lock is given up before the latch wait below; a thread waiting with it held would
        // block the others for good.
        const std::lock_guard lock(mutex);
        allFresh = allFresh && IsFreshBlock(data);
        blocks.insert(data);
        numbers.insert(ThreadNumber());
      }
      // Writes to the first zero-filled byte, offset 8, and so must come after the freshness
      // check. Each thread writes a different value, 1 to 4, and reads it back once all have
      // written.
      static_cast<unsigned char*>(data)[kTemplate.size()] = static_cast<unsigned char>(i + 1);
      allHaveData.arrive_and_wait();  // no block is freed before all exist
      const bool kept = static_cast<unsigned char*>(ThreadData())[kTemplate.size()] == i + 1;
      const std::lock_guard lock(mutex);
      allKept = allKept && kept;
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(allFresh) << "a thread's block was not template plus zeroes";
  EXPECT_TRUE(allKept) << "a thread saw another thread's write";
  EXPECT_EQ(blocks.size(), kThreads + 1u) << "two threads shared a block";
  EXPECT_EQ(numbers.size(), kThreads + 1u) << "two threads shared a number";
  // The set is sorted and starts with the first thread's 1, so its second element is the smallest
  // number of the other threads.
  EXPECT_GE(*std::next(numbers.begin()), 2) << "a thread other than the first got number < 2";
  EXPECT_EQ(ThreadData(), first);
  EXPECT_EQ(ThreadNumber(), 1);
}

TEST_F(ProgramRuntimeTest, OtherThreadsRunThreadInitialisationAndTermination) {
  Start();
  TakeTrace();
  std::int32_t started = 0;
  // The trace is compared right after this call, so it must not return before the thread's
  // termination has run.
  RunInPlatformThread([&] { started = ThreadNumber(); });
  EXPECT_GE(started, 2);
  EXPECT_EQ(TakeTrace(), OtherThreadRun(started)) << "thread started by RunInPlatformThread";

  // Neither starting value would pass the checks below, so a body that did not run shows up.
  std::int32_t before = -1;
  std::int32_t met = 0;
  std::thread([&] {
    before = ThreadNumber();
    // Called for its effect: the first request for data makes the runtime take in a thread it did
    // not start, giving it a number and running the thread start routines. The matching ends run
    // as the thread exits, hence the join before the trace is read.
    ThreadData();
    met = ThreadNumber();
  }).join();
  EXPECT_EQ(before, 0) << "a thread without data had a number";
  EXPECT_GT(met, started) << "numbers do not follow the order threads were met";
  EXPECT_EQ(TakeTrace(), OtherThreadRun(met)) << "thread met through ThreadData";

  // An exception from the body has to reach the caller, and the calling thread must keep its own
  // number and state.
  EXPECT_THROW(RunInPlatformThread([] { throw std::runtime_error("body failed"); }),
               std::runtime_error);
  EXPECT_EQ(ThreadNumber(), 1);
  EXPECT_TRUE(PlatformThreadInitialised());
}

// Notes the byte a test thread wrote into the block current for the routine.
void ProbeThreadTerm() {
  const auto* data = static_cast<const unsigned char*>(ThreadData());
  Append("probe #" + std::to_string(ThreadNumber()) + " data " +
         std::to_string(data[kTemplate.size()]));
}

void ExitProcedure1() {
  Append("exit 1");
}
void ExitProcedure2() {
  Append("exit 2");
}

TEST_F(ProgramRuntimeTest, FinishRunsExitProceduresThenOtherThreadsThenTheFirst) {
  // Both records have priority 5, so the ends run in reverse table order, the probe before A. Its
  // null routines must be skipped.
  const std::array<ModuleRecord, 2> table = {
      Fake<'A'>::Record(5), ModuleRecord{5, nullptr, nullptr, nullptr, ProbeThreadTerm}};
  const ProgramDescriptor descriptor = Descriptor(table.data(), table.data() + table.size());
  ASSERT_EQ(StartRuntime(nullptr, descriptor, 0), 1);
  static_cast<unsigned char*>(ThreadData())[kTemplate.size()] = 7;
  std::latch haveData(1);
  std::latch programEnded(1);
  std::int32_t otherNumber = 0;
  std::thread other([&] {
    static_cast<unsigned char*>(ThreadData())[kTemplate.size()] = 42;
    otherNumber = ThreadNumber();
    haveData.count_down();
    // Holds the thread alive until FinishProgram has returned, so its termination can only have
    // been run from the first thread.
    programEnded.wait();
  });
  haveData.wait();
  AddExitProcedure(ExitProcedure1);
  AddExitProcedure(ExitProcedure2);
  // Drops the start entries, leaving only what the finish does.
  TakeTrace();
  FinishProgram();
  programEnded.count_down();
  other.join();  // its own end must not run its termination again
  const std::string n = "#" + std::to_string(otherNumber);
  // Exit procedures run last added first, then the other thread's ends, and only then the first
  // thread's and the module's.
  const std::vector<std::string> expected = {
      "exit 2",
      "exit 1",
      "probe " + n + " data 42",
      "tt A " + n + " e1 t1",
      "probe #1 data 7",
      "tt A #1 e1 t1",
      "mt A e1 t1",
      "display term",
  };
  EXPECT_EQ(TakeTrace(), expected);
}

TEST_F(ProgramRuntimeTest, EndProgramRunsTheTerminationAndExitsWithTheCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The trace would stay in the child process, so these routines write to stderr, which the death
  // test matches. A failed start aborts and so cannot pass for exit code 3.
  static constexpr ModuleRecord kRecord = {5, nullptr,
                                           [] { std::fputs("module term ran\n", stderr); }, nullptr,
                                           [] { std::fputs("thread term ran\n", stderr); }};
  EXPECT_EXIT(
      {
        ProgramDescriptor descriptor = Descriptor(&kRecord, &kRecord + 1);
        if (StartRuntime(nullptr, descriptor, 0) != 1) std::abort();
        EndProgram(3);
      },
      ::testing::ExitedWithCode(3), "thread term ran\nmodule term ran");
}

TEST(ResetFloatingPointTest, RestoresRoundToNearestAndMasksExceptions) {
  for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(std::fesetround(mode), 0);
    // Sets sticky flags, so that the check for none left has something to find cleared.
    std::feraiseexcept(FE_DIVBYZERO | FE_INEXACT);
#if defined(__x86_64__) || defined(__i386__)
    // Double precision on the x87 unit, keeping the rounding just set.
    std::uint16_t controlWord = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(controlWord));
    // Replaces only the two precision bits: 0x0B7F, rounding upward, becomes 0x0A7F.
    controlWord = static_cast<std::uint16_t>((controlWord & ~0x0300u) | 0x0200u);
    __asm__ __volatile__("fldcw %0" : : "m"(controlWord));
#endif
    ResetFloatingPoint();
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "exception flags left set";
    // Volatile makes the division happen at run time, under the current rounding. Upward would
    // give 0.33333333333333337; downward and toward zero give the same value as nearest, so there
    // the rounding mode check above has to tell.
    volatile double third = 1.0;
    third = third / 3.0;
    EXPECT_EQ(third, 0.33333333333333331) << "not rounded to nearest";
#if defined(__x86_64__) || defined(__i386__)
    __asm__ __volatile__("fnstcw %0" : "=m"(controlWord));
    EXPECT_EQ(controlWord & 0x0F3Fu, 0x033Fu) << "x87: want 64-bit, nearest, all masked";
    // The low six bits are sticky flags and are left out, because the inexact division just above
    // may have set one.
    EXPECT_EQ(_mm_getcsr() & ~0x3Fu, 0x1F80u) << "MXCSR: want nearest, all masked";
#endif
  }
  // Clears the inexact flag that the last division raised, so it does not carry over into later
  // tests.
  ResetFloatingPoint();
}

}  // namespace
}  // namespace platform
