#pragma once

// Every header of the display layer includes this one. The headers are for
// the targets that link platform_display (the program's entry point, the
// tests and the tools), which gives them TARNIVELLE_LINKS_DISPLAY; the
// runtime and the layers under it reach a display only through
// platform/runtime/display.h, and a display header there stops the build.
#ifndef TARNIVELLE_LINKS_DISPLAY
#error "a display header is included by a target that does not link platform_display"
#endif
