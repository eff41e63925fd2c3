#pragma once

#include "platform/display/display_layer.h"

namespace platform {

// On the X11 video driver, replaces the handler of X protocol errors (SDL's,
// which passes every error on to Xlib's default handler, and that one ends
// the program) with one that keeps the program running. To be called after
// SDL's video has started, so that the handler SDL puts back after its own
// guarded requests is this one. Lost connections are left to Xlib's I/O
// error handler: they still end the program.
void KeepRunningOnX11Errors();

}  // namespace platform
