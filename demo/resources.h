#pragma once

namespace demo {

// The names under which the program's resources are registered.
inline constexpr const char* kLayoutResourceName = "Tarnivelle$Tarnivelle001";

// Makes the resources embedded in the program available to the platform:
// the window layout under kLayoutResourceName. Call before opening windows.
void RegisterResources();

}  // namespace demo
