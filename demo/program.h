#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/classlib/error_reporter.h"
#include "platform/classlib/error_status_record.h"
#include "platform/classlib/settings_store.h"
#include "platform/classlib/word_matcher.h"
#include "platform/runtime/program_runtime.h"

namespace demo {

// The program's frame: its entry point, its module record with the runtime,
// the three process-wide platform objects and the per-thread variables.

// The executable's entry point; never returns.
[[noreturn]] void ProgramEntry();

// The main procedure: sets the global objects up, runs Main once and shuts
// the settings down.
void ProgramStart();

// The program module's routines.
void ConstructGlobals();
void DestroyGlobals();
void ThreadSetUp();
void ThreadTearDown();

// The module hooks of a thread; in this program they do nothing.
void ModuleInitHooks();
void ModuleKillHooks();
void EmptyInitHook1();
void EmptyInitHook2();
void EmptyKillHook();

// An object without fields whose construction and destruction run the
// thread's module hooks: on every thread but the first at construction, on
// every thread at destruction.
class ThreadModuleHooks {
 public:
  ThreadModuleHooks();
  ~ThreadModuleHooks();
  ThreadModuleHooks(const ThreadModuleHooks&) = delete;
  ThreadModuleHooks& operator=(const ThreadModuleHooks&) = delete;
};
void ThreadStartHook(ThreadModuleHooks& hooks);
void ThreadEndHook(ThreadModuleHooks& hooks);

// What the program hands to the runtime.
const platform::ProgramDescriptor& ProgramDescriptorOf();

// The global objects, valid from ConstructGlobals on (the settings store
// and the error reporter until DestroyGlobals).
platform::WordMatcher& GlobalWordMatcher();
platform::ErrorReporter& GlobalErrorReporter();
platform::SettingsStore& GlobalSettingsStore();

// The calling thread's per-thread variables.
platform::ErrorStatusRecord& ThreadErrorStatus();
std::uint8_t& ThreadRequestCode();
std::uint8_t& ThreadResponseCode();
std::int32_t& ThreadNavigationRequest();

}  // namespace demo
