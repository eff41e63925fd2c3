#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

// Start-up and end of a program. A program registers its modules through a
// table of ModuleRecord; the runtime runs their routines in priority order
// and keeps a block of per-thread data for every thread it knows.

using Routine = void (*)();

// One module's routines. Priorities run from 255 (first at start, last at
// the end) down to 1; records of one priority run in table order at start and
// in reverse table order at the end.
struct ModuleRecord {
  std::int32_t priority = 0;
  Routine moduleInit = nullptr;
  Routine moduleTerm = nullptr;
  Routine threadInit = nullptr;
  Routine threadTerm = nullptr;
  Routine preStart = nullptr;       // run for every record before any initialisation
  Routine threadPreInit = nullptr;  // run just before a record's module and thread initialisation
};

// What a program hands to StartRuntime.
struct ProgramDescriptor {
  const ModuleRecord* modulesBegin = nullptr;  // the program's module table
  const ModuleRecord* modulesEnd = nullptr;
  // The per-thread data of every thread: the first templateSize bytes are
  // copied from threadTemplate, the next zeroFilledSize bytes start as zero.
  const void* threadTemplate = nullptr;
  std::size_t templateSize = 0;
  std::size_t zeroFilledSize = 0;
  std::size_t threadDataAlignment = alignof(std::max_align_t);
  void* linkData = nullptr;  // completed by the runtime when it starts
  bool isExecutable = true;
};

// Starts the runtime: creates the first thread's per-thread data, runs the
// pre-start routines and then, for every record from the highest priority
// down, its module initialisation and its thread initialisation for the first
// thread. The platform's own module records follow the program's. Returns 1
// on success, 0 when the start failed before any initialisation (for example
// when no display can be opened; the reason is then available from
// StartFailureReason()).
int StartRuntime(void* moduleHandle, const ProgramDescriptor& descriptor, int flags);

// Why the last StartRuntime returned 0; empty after a successful start.
const char* StartFailureReason();

// Calls the program's main procedure on the first thread.
void RunMainProcedure(Routine mainProcedure);

// The platform's own end work; runs no routine of the program.
void ShutDownRuntime();

// Runs the exit procedures, the thread termination of every other live
// thread, then for the first thread each record's thread and module
// termination from the lowest priority up, and ends the process with the exit
// code. Does not return.
[[noreturn]] void EndProgram(int exitCode);

// EndProgram without ending the process, for running a program inside a
// test: afterwards the runtime can be started again.
void FinishProgram();

// The runtime's one-time initialisation; runs once per process.
void EnsureRuntimeInitialised();

// 1 for the first thread, 2 and up for threads the runtime started or met,
// in the order it met them; 0 for a thread the runtime does not know.
std::int32_t ThreadNumber();

// The calling thread's block of per-thread data. A thread that has none yet
// gets it now, zero-filled, and runs every module's thread initialisation.
void* ThreadData();

// The size of every thread's block of per-thread data (0 while the runtime
// is not started).
std::size_t ThreadDataSize();

// Registers a procedure that EndProgram runs first.
void AddExitProcedure(Routine procedure);

// Starts a thread of the runtime: it gets its per-thread data and runs every
// module's thread initialisation before body, and their termination after.
void RunInPlatformThread(const std::function<void()>& body);

// Resets the floating-point unit: round to nearest, all exceptions masked,
// extended precision where the unit has it.
void ResetFloatingPoint();

}  // namespace platform
