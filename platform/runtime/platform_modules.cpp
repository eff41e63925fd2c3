#include "platform/runtime/platform_modules.h"

#include "platform/runtime/display.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <utility>

namespace platform {
namespace {

struct PlatformModuleState {
  std::mutex mutex;
  bool modulesInitialised = false;
  // Numbers of the threads whose event-system thread initialisation has run.
  // Keyed by thread number rather than held in a thread_local, so that the
  // termination the ending thread runs on behalf of another thread clears
  // that thread's entry.
  std::set<std::int32_t> initialisedThreads;
  Routine displayInit = nullptr;
  Routine displayTerm = nullptr;
  std::function<bool(std::string&)> startCheck;
  std::function<void()> startRelease;
};

// Never destroyed: a thread ending while the process exits still runs the
// event system's thread termination.
PlatformModuleState& ModuleState() {
  static PlatformModuleState* const state = new PlatformModuleState;
  return *state;
}

void SetModulesInitialised(bool value) {
  PlatformModuleState& state = ModuleState();
  const std::lock_guard lock(state.mutex);
  state.modulesInitialised = value;
}

void EventModuleInit() {
  SetModulesInitialised(true);
}
void EventModuleTerm() {
  SetModulesInitialised(false);
}

void EventThreadInit() {
  const std::int32_t number = ThreadNumber();
  PlatformModuleState& state = ModuleState();
  const std::lock_guard lock(state.mutex);
  state.initialisedThreads.insert(number);
}

void EventThreadTerm() {
  const std::int32_t number = ThreadNumber();
  PlatformModuleState& state = ModuleState();
  const std::lock_guard lock(state.mutex);
  state.initialisedThreads.erase(number);
}

void RunDisplayHook(Routine PlatformModuleState::*which) {
  Routine hook = nullptr;
  {
    PlatformModuleState& state = ModuleState();
    const std::lock_guard lock(state.mutex);
    hook = state.*which;
  }
  if (hook != nullptr) hook();
}

void DisplayModuleInit() {
  RunDisplayHook(&PlatformModuleState::displayInit);
}
void DisplayModuleTerm() {
  RunDisplayHook(&PlatformModuleState::displayTerm);
}

// The clipboard gets its module set-up in a later step; the record already
// holds its place in the start and end order.
void ClipboardModuleInit() {}
void ClipboardModuleTerm() {}

constexpr ModuleRecord kPlatformRecords[] = {
    {200, EventModuleInit, EventModuleTerm, EventThreadInit, EventThreadTerm, nullptr, nullptr},
    {20, DisplayModuleInit, DisplayModuleTerm, nullptr, nullptr, nullptr, nullptr},
    {5, ClipboardModuleInit, ClipboardModuleTerm, nullptr, nullptr, nullptr, nullptr},
    {3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

std::span<const ModuleRecord> PlatformModuleRecords() {
  return kPlatformRecords;
}

bool PlatformModulesInitialised() {
  PlatformModuleState& state = ModuleState();
  const std::lock_guard lock(state.mutex);
  return state.modulesInitialised;
}

bool PlatformThreadInitialised() {
  const std::int32_t number = ThreadNumber();
  if (number == 0) return false;
  PlatformModuleState& state = ModuleState();
  const std::lock_guard lock(state.mutex);
  return state.initialisedThreads.count(number) != 0;
}

void SetDisplayModuleHooks(Routine init, Routine term) {
  PlatformModuleState& state = ModuleState();
  const std::lock_guard lock(state.mutex);
  state.displayInit = init;
  state.displayTerm = term;
}

void SetPlatformStartCheck(std::function<bool(std::string&)> check, std::function<void()> release) {
  PlatformModuleState& state = ModuleState();
  const std::lock_guard lock(state.mutex);
  state.startCheck = std::move(check);
  state.startRelease = std::move(release);
}

bool PreparePlatformStart(std::string& reason) {
  std::function<bool(std::string&)> check;
  {
    PlatformModuleState& state = ModuleState();
    const std::lock_guard lock(state.mutex);
    check = state.startCheck;
  }
  return check ? check(reason) : OpenActiveDisplay(reason);
}

void ReleasePlatformStart() {
  std::function<void()> release;
  {
    PlatformModuleState& state = ModuleState();
    const std::lock_guard lock(state.mutex);
    release = state.startRelease;
  }
  if (release) {
    release();
  } else {
    ReleaseActiveDisplay();
  }
}

}  // namespace platform
