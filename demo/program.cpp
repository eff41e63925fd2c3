/*
 * Takes the process from its entry point to its exit. ProgramEntry registers the resources, starts
 * the runtime with the program's descriptor, has it run ProgramStart and then shuts it down.
 * Through the module record in the descriptor the runtime gets the routines that build and destroy
 * the global objects and each thread's variables. Both live in raw bytes behind accessor
 * functions, which may be used only after the matching set-up routine has run.
 */
#include "demo/program.h"

#include <cstdio>
#include <new>

#include "demo/main_window.h"
#include "demo/resources.h"

namespace demo {
namespace {

// Every thread's copy of the program's per-thread variables. The runtime
// hands out the block zero-filled; ThreadSetUp constructs the objects in it.
struct ThreadVariables {
  alignas(platform::ErrorStatusRecord) std::byte errorStatus[sizeof(platform::ErrorStatusRecord)];
  std::uint8_t requestCode;
  std::uint8_t responseCode;
  std::int32_t navigationRequest;
  alignas(ThreadModuleHooks) std::byte moduleHooks[sizeof(ThreadModuleHooks)];
};

ThreadVariables& ThisThread() {
  return *static_cast<ThreadVariables*>(platform::ThreadData());
}

ThreadModuleHooks& ThreadHooks() {
  // The cast alone would still point at the byte array; std::launder gives access to the object
  // that placement new built there.
  return *std::launder(reinterpret_cast<ThreadModuleHooks*>(ThisThread().moduleHooks));
}

// The global objects live in static storage and are constructed in place,
// in this order, by ConstructGlobals.
struct GlobalObjects {
  alignas(platform::WordMatcher) std::byte wordMatcher[sizeof(platform::WordMatcher)];
  alignas(platform::ErrorReporter) std::byte errorReporter[sizeof(platform::ErrorReporter)];
  alignas(platform::SettingsStore) std::byte settingsStore[sizeof(platform::SettingsStore)];
};
// Plain bytes have no constructor or destructor of their own, so the objects exist only between
// ConstructGlobals and DestroyGlobals, not from static initialisation on.
GlobalObjects globals;

constexpr const char* kSettingsFile = "Tarnivelle.INI";

const platform::ModuleRecord kProgramModules[] = {
    {5, ConstructGlobals, DestroyGlobals, ThreadSetUp, ThreadTearDown, nullptr, nullptr},
};

}  // namespace

platform::WordMatcher& GlobalWordMatcher() {
  return *std::launder(reinterpret_cast<platform::WordMatcher*>(globals.wordMatcher));
}
platform::ErrorReporter& GlobalErrorReporter() {
  return *std::launder(reinterpret_cast<platform::ErrorReporter*>(globals.errorReporter));
}
platform::SettingsStore& GlobalSettingsStore() {
  return *std::launder(reinterpret_cast<platform::SettingsStore*>(globals.settingsStore));
}

platform::ErrorStatusRecord& ThreadErrorStatus() {
  return *std::launder(reinterpret_cast<platform::ErrorStatusRecord*>(ThisThread().errorStatus));
}
std::uint8_t& ThreadRequestCode() {
  return ThisThread().requestCode;
}
std::uint8_t& ThreadResponseCode() {
  return ThisThread().responseCode;
}
std::int32_t& ThreadNavigationRequest() {
  return ThisThread().navigationRequest;
}

const platform::ProgramDescriptor& ProgramDescriptorOf() {
  // A function-local static, so the reference stays valid after the call. With no template, the
  // whole thread block is described as zero-filled, at the size and alignment of ThreadVariables.
  static const platform::ProgramDescriptor descriptor{
      .modulesBegin = std::begin(kProgramModules),
      .modulesEnd = std::end(kProgramModules),
      .threadTemplate = nullptr,
      .templateSize = 0,
      .zeroFilledSize = sizeof(ThreadVariables),
      .threadDataAlignment = alignof(ThreadVariables),
      .linkData = nullptr,
      .isExecutable = true,
  };
  return descriptor;
}

void ProgramEntry() {
  platform::ResetFloatingPoint();
  // Comes ahead of ProgramStart because Main builds its window from the registered layout.
  RegisterResources();
  if (platform::StartRuntime(nullptr, ProgramDescriptorOf(), 0) == 0) {
    // A start that failed is reported as such, not as a success.
    std::fprintf(stderr, "tarnivelle: %s\n", platform::StartFailureReason());
    platform::EndProgram(1);
  }
  platform::RunMainProcedure(ProgramStart);
  platform::ShutDownRuntime();
  // ProgramEntry is declared [[noreturn]], so it relies on EndProgram not coming back.
  platform::EndProgram(0);
}

void ProgramStart() {
  // Uses the calling thread's status record, so ThreadSetUp must already have run on this thread.
  GlobalErrorReporter().Init(ThreadErrorStatus());
  GlobalWordMatcher().Init();
  GlobalWordMatcher().SetOption(platform::WordMatcher::kOptionNoCase, 1);
  GlobalWordMatcher().SetOption(platform::WordMatcher::kOptionWordOnly, 0);
  GlobalSettingsStore().Init(kSettingsFile, 0, 0);
  ModuleInitHooks();
  Main();
  // The window's placement is saved inside Main, so the store may be shut down only after Main has
  // returned.
  GlobalSettingsStore().UpdateHook();
  GlobalSettingsStore().Kill();
  GlobalWordMatcher().Kill();
}

void ConstructGlobals() {
  platform::EnsureRuntimeInitialised();
  new (globals.wordMatcher) platform::WordMatcher();
  new (globals.errorReporter) platform::ErrorReporter();
  new (globals.settingsStore) platform::SettingsStore();
}

// The word matcher is left as it is: it has nothing to release.
void DestroyGlobals() {
  // The reverse of the order of construction. Only the destructors run; the static bytes stay.
  GlobalSettingsStore().~SettingsStore();
  GlobalErrorReporter().~ErrorReporter();
}

void ThreadSetUp() {
  ThreadVariables& thread = ThisThread();
  new (thread.errorStatus) platform::ErrorStatusRecord();
  thread.requestCode = 0;
  thread.responseCode = 0;
  thread.navigationRequest = 0;
  // Built last, because its constructor may run the module hooks, which then find the thread's
  // other variables ready.
  new (thread.moduleHooks) ThreadModuleHooks();
}

void ThreadTearDown() {
  // Goes first, so that the kill hooks run while the error status still exists.
  ThreadHooks().~ThreadModuleHooks();
  ThreadErrorStatus().~ErrorStatusRecord();
}

ThreadModuleHooks::ThreadModuleHooks() {
  ThreadStartHook(*this);
}
ThreadModuleHooks::~ThreadModuleHooks() {
  ThreadEndHook(*this);
}

// The first thread runs its module hooks from ProgramStart, once the global
// objects are set up.
void ThreadStartHook(ThreadModuleHooks&) {
  // Thread 1 passes by here, since this runs before ProgramStart has initialised the global
  // objects; thread 2 runs the hooks at once.
  if (platform::ThreadNumber() != 1) ModuleInitHooks();
}

void ThreadEndHook(ThreadModuleHooks&) {
  ModuleKillHooks();
}

void ModuleInitHooks() {
  EmptyInitHook2();
  EmptyInitHook1();
}

void ModuleKillHooks() {
  EmptyKillHook();
}

void EmptyInitHook1() {}
void EmptyInitHook2() {}
void EmptyKillHook() {}

}  // namespace demo
