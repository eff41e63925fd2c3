#include "demo/program.h"
#include "platform/display/display_choice.h"
#include "platform/runtime/display.h"

int main() {
  // The program shows itself on the desktop, or headless when asked to.
  platform::SetDisplayFactory(platform::OpenChosenDisplay);
  demo::ProgramEntry();
}
