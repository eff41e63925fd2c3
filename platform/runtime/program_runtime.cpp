#include "platform/runtime/program_runtime.h"

#include <algorithm>
#include <cfenv>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

#include "platform/runtime/platform_modules.h"

namespace platform {
namespace {

constexpr std::int32_t kLowestPriority = 1;
constexpr std::int32_t kHighestPriority = 255;
constexpr std::int32_t kFirstThreadNumber = 1;

// The module records in start order: priority from high to low, table order
// within a priority. The end order is the same list backwards.
using ModuleOrder = std::vector<ModuleRecord>;

enum class BlockState {
  kStarting,  // created; its thread initialisation is running
  kLive,
  kEnding,  // its thread termination is running
  kFreed,
};

// One thread's per-thread data. The fields are guarded by the runtime mutex.
struct ThreadBlock {
  void* data = nullptr;
  std::size_t alignment = alignof(std::max_align_t);
  std::int32_t number = 0;
  BlockState state = BlockState::kStarting;
};

// The shape of every thread's block, taken from the ProgramDescriptor.
struct BlockLayout {
  std::vector<std::byte> initialBytes;  // copied from the template
  std::size_t zeroFilledSize = 0;
  std::size_t alignment = alignof(std::max_align_t);
};

enum class Phase { kStopped, kStarting, kStarted, kFinishing };

struct RuntimeState {
  std::mutex mutex;
  std::condition_variable blockSettled;  // a block left kStarting or kEnding
  Phase phase = Phase::kStopped;
  std::string failureReason;
  bool platformPrepared = false;  // the start check succeeded and is not yet released
  std::shared_ptr<const ModuleOrder> order;
  BlockLayout layout;
  std::shared_ptr<ThreadBlock> first;
  std::vector<std::shared_ptr<ThreadBlock>> others;  // blocks of the other threads
  std::int32_t nextNumber = kFirstThreadNumber + 1;
  std::vector<Routine> exitProcedures;
};

// Created on first use and never destroyed, so that threads ending while the
// process exits still find it.
RuntimeState& State() {
  static RuntimeState* const state = new RuntimeState;
  return *state;
}

// Holds the calling thread's block; at thread exit runs the thread
// termination routines for it, unless the program's end already has.
class ThreadSlot {
 public:
  ThreadSlot() = default;
  ThreadSlot(const ThreadSlot&) = delete;
  ThreadSlot& operator=(const ThreadSlot&) = delete;
  ~ThreadSlot();

  std::shared_ptr<ThreadBlock> block;
};

thread_local ThreadSlot t_slot;
// Set while the routines of another thread's block run on this thread.
thread_local ThreadBlock* t_denoted = nullptr;

// Makes ThreadData and ThreadNumber denote a given block for a while.
class DenoteBlock {
 public:
  explicit DenoteBlock(ThreadBlock* block) : previous_(std::exchange(t_denoted, block)) {}
  DenoteBlock(const DenoteBlock&) = delete;
  DenoteBlock& operator=(const DenoteBlock&) = delete;
  ~DenoteBlock() { t_denoted = previous_; }

 private:
  ThreadBlock* previous_;
};

void RunForward(const ModuleOrder& order, Routine ModuleRecord::*which) {
  for (const ModuleRecord& record : order) {
    if (record.*which != nullptr) (record.*which)();
  }
}

void RunBackward(const ModuleOrder& order, Routine ModuleRecord::*which) {
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if ((*it).*which != nullptr) ((*it).*which)();
  }
}

bool Owned(const std::shared_ptr<ThreadBlock>& block) {
  return block != nullptr && block->state != BlockState::kFreed;
}

std::shared_ptr<ThreadBlock> NewBlock(const BlockLayout& layout, std::int32_t number) {
  const std::size_t copied = layout.initialBytes.size();
  const std::size_t size = std::max<std::size_t>(1, copied + layout.zeroFilledSize);
  auto block = std::make_shared<ThreadBlock>();
  block->alignment = layout.alignment;
  block->number = number;
  block->data = ::operator new (size, std::align_val_t{layout.alignment});
  auto* bytes = static_cast<std::byte*>(block->data);
  if (copied != 0) std::memcpy(bytes, layout.initialBytes.data(), copied);
  std::memset(bytes + copied, 0, size - copied);
  return block;
}

// Frees a block's data; the caller holds the runtime mutex.
void FreeBlock(RuntimeState& state, ThreadBlock& block) {
  ::operator delete (block.data, std::align_val_t{block.alignment});
  block.data = nullptr;
  block.state = BlockState::kFreed;
  std::erase_if(state.others, [&](const auto& other) { return other.get() == &block; });
  state.blockSettled.notify_all();
}

ThreadSlot::~ThreadSlot() {
  if (block == nullptr) return;
  RuntimeState& state = State();
  std::shared_ptr<const ModuleOrder> order;
  {
    const std::lock_guard lock(state.mutex);
    // The first thread's termination belongs to the program's end.
    if (block->state != BlockState::kLive || block == state.first) return;
    block->state = BlockState::kEnding;
    order = state.order;
  }
  RunBackward(*order, &ModuleRecord::threadTerm);
  const std::lock_guard lock(state.mutex);
  FreeBlock(state, *block);
}

// Why a descriptor cannot start a program, or empty.
std::string DescriptorFault(const ProgramDescriptor& descriptor) {
  const ModuleRecord* begin = descriptor.modulesBegin;
  const ModuleRecord* end = descriptor.modulesEnd;
  if ((begin == nullptr) != (end == nullptr) || end < begin) return "malformed module table";
  for (const ModuleRecord* record = begin; record != end; ++record) {
    if (record->priority < kLowestPriority || record->priority > kHighestPriority) {
      return "module record " + std::to_string(record - begin) + " has priority " +
             std::to_string(record->priority) + ", outside 1 to 255";
    }
  }
  const std::size_t alignment = descriptor.threadDataAlignment;
  if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
    return "per-thread data alignment " + std::to_string(alignment) + " is not a power of two";
  }
  if (descriptor.templateSize != 0 && descriptor.threadTemplate == nullptr) {
    return "per-thread data template missing";
  }
  if (descriptor.zeroFilledSize >
      std::numeric_limits<std::size_t>::max() - descriptor.templateSize) {
    return "per-thread data too large";
  }
  return {};
}

ModuleOrder StartOrder(const ProgramDescriptor& descriptor) {
  ModuleOrder order(descriptor.modulesBegin, descriptor.modulesEnd);
  const std::span<const ModuleRecord> platformRecords = PlatformModuleRecords();
  order.insert(order.end(), platformRecords.begin(), platformRecords.end());
  std::stable_sort(order.begin(), order.end(), [](const ModuleRecord& a, const ModuleRecord& b) {
    return a.priority > b.priority;
  });
  return order;
}

BlockLayout LayoutOf(const ProgramDescriptor& descriptor) {
  BlockLayout layout;
  const auto* bytes = static_cast<const std::byte*>(descriptor.threadTemplate);
  if (descriptor.templateSize != 0) {
    layout.initialBytes.assign(bytes, bytes + descriptor.templateSize);
  }
  layout.zeroFilledSize = descriptor.zeroFilledSize;
  layout.alignment = descriptor.threadDataAlignment;
  return layout;
}

// Moves the runtime from stopped to starting; false when it is not stopped.
bool ReserveStart(RuntimeState& state) {
  const std::lock_guard lock(state.mutex);
  if (state.phase != Phase::kStopped) {
    state.failureReason = "the runtime is already started";
    return false;
  }
  state.phase = Phase::kStarting;
  return true;
}

int RefuseStart(RuntimeState& state, std::string reason) {
  const std::lock_guard lock(state.mutex);
  state.failureReason = reason.empty() ? "the platform cannot start" : std::move(reason);
  state.phase = Phase::kStopped;
  return 0;
}

// Installs the program's tables and the first thread's block.
std::shared_ptr<const ModuleOrder> InstallProgram(RuntimeState& state,
                                                  const ProgramDescriptor& descriptor) {
  auto order = std::make_shared<const ModuleOrder>(StartOrder(descriptor));
  BlockLayout layout = LayoutOf(descriptor);
  std::shared_ptr<ThreadBlock> first = NewBlock(layout, kFirstThreadNumber);
  first->state = BlockState::kLive;
  const std::lock_guard lock(state.mutex);
  state.failureReason.clear();
  state.platformPrepared = true;
  state.order = order;
  state.layout = std::move(layout);
  state.first = first;
  t_slot.block = std::move(first);
  state.nextNumber = kFirstThreadNumber + 1;
  state.phase = Phase::kStarted;
  return order;
}

// Moves the runtime from started to finishing; false when it is not started.
bool BeginFinish(RuntimeState& state) {
  const std::lock_guard lock(state.mutex);
  if (state.phase != Phase::kStarted) return false;
  state.phase = Phase::kFinishing;
  return true;
}

void RunExitProcedures(RuntimeState& state) {
  for (;;) {
    Routine procedure = nullptr;
    {
      const std::lock_guard lock(state.mutex);
      if (state.exitProcedures.empty()) return;
      procedure = state.exitProcedures.back();
      state.exitProcedures.pop_back();
    }
    procedure();
  }
}

// Runs the thread termination of every other thread that still has its
// block, on this thread and within that thread's block, and frees the blocks.
void TearDownOtherThreads(RuntimeState& state, const ModuleOrder& order) {
  std::vector<std::shared_ptr<ThreadBlock>> claimed;
  {
    std::unique_lock lock(state.mutex);
    // A thread in the middle of its own set-up or end finishes it first.
    state.blockSettled.wait(lock, [&] {
      return std::none_of(state.others.begin(), state.others.end(), [](const auto& block) {
        return block->state == BlockState::kStarting || block->state == BlockState::kEnding;
      });
    });
    claimed = state.others;
    for (const auto& block : claimed) block->state = BlockState::kEnding;
  }
  for (const auto& block : claimed) {
    {
      const DenoteBlock denote(block.get());
      RunBackward(order, &ModuleRecord::threadTerm);
    }
    const std::lock_guard lock(state.mutex);
    FreeBlock(state, *block);
  }
}

void TearDownFirstThread(ThreadBlock& first, const ModuleOrder& order) {
  const DenoteBlock denote(&first);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    if (it->threadTerm != nullptr) it->threadTerm();
    if (it->moduleTerm != nullptr) it->moduleTerm();
  }
}

// Frees the first thread's block and returns the runtime to stopped. True
// when the platform's start still needs its release.
bool ResetRuntime(RuntimeState& state) {
  const std::lock_guard lock(state.mutex);
  FreeBlock(state, *state.first);
  state.first.reset();
  state.others.clear();
  state.order.reset();
  state.layout = BlockLayout();
  state.nextNumber = kFirstThreadNumber + 1;
  state.phase = Phase::kStopped;
  return std::exchange(state.platformPrepared, false);
}

#if defined(__x86_64__) || defined(__i386__)
// x87 control word: all six exceptions masked, 64-bit significand, round to
// nearest (the unit's state after FNINIT).
constexpr std::uint16_t kX87Defaults = 0x037F;
// MXCSR: all exceptions masked, round to nearest, no flush-to-zero.
constexpr unsigned int kMxcsrDefaults = 0x1F80;
#endif

}  // namespace

int StartRuntime(void* moduleHandle, const ProgramDescriptor& descriptor, int flags) {
  // One program per process: the handle and the flags select nothing here.
  static_cast<void>(moduleHandle);
  static_cast<void>(flags);
  RuntimeState& state = State();
  if (!ReserveStart(state)) return 0;
  std::string reason = DescriptorFault(descriptor);
  if (!reason.empty() || !PreparePlatformStart(reason)) return RefuseStart(state, reason);
  EnsureRuntimeInitialised();
  const std::shared_ptr<const ModuleOrder> order = InstallProgram(state, descriptor);
  RunForward(*order, &ModuleRecord::preStart);
  for (const ModuleRecord& record : *order) {
    if (record.threadPreInit != nullptr) record.threadPreInit();
    if (record.moduleInit != nullptr) record.moduleInit();
    if (record.threadInit != nullptr) record.threadInit();
  }
  return 1;
}

const char* StartFailureReason() {
  RuntimeState& state = State();
  const std::lock_guard lock(state.mutex);
  return state.failureReason.c_str();
}

void RunMainProcedure(Routine mainProcedure) {
  if (mainProcedure != nullptr) mainProcedure();
}

void ShutDownRuntime() {
  RuntimeState& state = State();
  {
    const std::lock_guard lock(state.mutex);
    if (!std::exchange(state.platformPrepared, false)) return;
  }
  ReleasePlatformStart();
}

void FinishProgram() {
  RuntimeState& state = State();
  const bool started = BeginFinish(state);
  RunExitProcedures(state);
  if (!started) return;
  std::shared_ptr<const ModuleOrder> order;
  std::shared_ptr<ThreadBlock> first;
  {
    const std::lock_guard lock(state.mutex);
    order = state.order;
    first = state.first;
  }
  TearDownOtherThreads(state, *order);
  TearDownFirstThread(*first, *order);
  if (ResetRuntime(state)) ReleasePlatformStart();
}

void EndProgram(int exitCode) {
  FinishProgram();
  std::cout.flush();
  std::cerr.flush();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(exitCode);
}

void EnsureRuntimeInitialised() {
  // The runtime's process-wide tables are its one-time initialisation; they
  // are created once and survive FinishProgram.
  State();
}

std::int32_t ThreadNumber() {
  if (t_denoted != nullptr) return t_denoted->number;
  RuntimeState& state = State();
  const std::lock_guard lock(state.mutex);
  return Owned(t_slot.block) ? t_slot.block->number : 0;
}

void* ThreadData() {
  if (t_denoted != nullptr) return t_denoted->data;
  RuntimeState& state = State();
  std::shared_ptr<ThreadBlock> block;
  std::shared_ptr<const ModuleOrder> order;
  {
    const std::lock_guard lock(state.mutex);
    if (Owned(t_slot.block)) return t_slot.block->data;
    if (state.phase != Phase::kStarted) return nullptr;
    block = NewBlock(state.layout, state.nextNumber++);
    state.others.push_back(block);
    t_slot.block = block;
    order = state.order;
  }
  RunForward(*order, &ModuleRecord::threadInit);
  const std::lock_guard lock(state.mutex);
  block->state = BlockState::kLive;
  state.blockSettled.notify_all();
  return block->data;
}

std::size_t ThreadDataSize() {
  RuntimeState& state = State();
  const std::lock_guard lock(state.mutex);
  if (state.phase != Phase::kStarted) return 0;
  return state.layout.initialBytes.size() + state.layout.zeroFilledSize;
}

void AddExitProcedure(Routine procedure) {
  if (procedure == nullptr) return;
  RuntimeState& state = State();
  const std::lock_guard lock(state.mutex);
  state.exitProcedures.push_back(procedure);
}

void RunInPlatformThread(const std::function<void()>& body) {
  std::exception_ptr failure;
  std::thread thread([&] {
    try {
      ThreadData();
      if (body) body();
    } catch (...) {
      failure = std::current_exception();
    }
  });
  thread.join();
  if (failure) std::rethrow_exception(failure);
}

void ResetFloatingPoint() {
  std::fesetround(FE_TONEAREST);
  // Clears the exception flags and masks every exception.
  std::fenv_t previous;
  std::feholdexcept(&previous);
#if defined(__x86_64__) || defined(__i386__)
  const std::uint16_t controlWord = kX87Defaults;
  __asm__ __volatile__("fldcw %0" : : "m"(controlWord));
#if defined(__SSE__)
  _mm_setcsr(kMxcsrDefaults);
#endif
#endif
}

}  // namespace platform
