#pragma once

#include <functional>
#include <span>
#include <string>

#include "platform/runtime/program_runtime.h"

namespace platform {

// The platform's own module records, which StartRuntime puts after the
// program's:
//   priority 200  event system: module and thread state of the event code
//   priority 20   display: calls the hooks set with SetDisplayModuleHooks
//   priority 5    clipboard: holds the clipboard's place, does nothing yet
//   priority 3    no routines
std::span<const ModuleRecord> PlatformModuleRecords();

// True between the event system's module initialisation and its termination.
bool PlatformModulesInitialised();

// True while the event system's thread initialisation has run for the thread
// whose per-thread data is current (see ThreadData) and its thread
// termination has not.
bool PlatformThreadInitialised();

// Routines the display module runs at its module initialisation and
// termination; either may be null. Replaces the hooks set before.
void SetDisplayModuleHooks(Routine init, Routine term);

// Installs the check StartRuntime makes before any routine runs, and what
// undoes it at the end. The check returns false, with a reason, when the
// platform cannot start. An empty check restores the default: opening the
// display (OpenActiveDisplay), released by ReleaseActiveDisplay.
void SetPlatformStartCheck(std::function<bool(std::string&)> check, std::function<void()> release);

// Runs the installed start check; false (and the reason) when it fails.
bool PreparePlatformStart(std::string& reason);

// Runs the installed release of a successful start check.
void ReleasePlatformStart();

}  // namespace platform
