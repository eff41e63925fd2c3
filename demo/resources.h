#pragma once

namespace demo {

// The names under which the program's resources are registered.
inline constexpr const char* kLayoutResourceName = "Tarnivelle$Tarnivelle001";

// The program's icons, under the names its layout gives them.
inline constexpr const char* kProgramIconName = "tifavicon.ico";
inline constexpr const char* kOkIconName = "WAOK.ICO";
inline constexpr const char* kScissorsIconName = "stock:scissors";
inline constexpr const char* kCopyIconName = "stock:copy";
inline constexpr const char* kPasteIconName = "stock:paste";
inline constexpr const char* kUpTriangleIconName = "stock:up-triangle";

// Makes the resources embedded in the program available to the platform:
// the window layout under kLayoutResourceName and the icons under the names
// above. Call before opening windows.
void RegisterResources();

}  // namespace demo
