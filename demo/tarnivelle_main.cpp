#include "demo/program.h"

int main() {
  demo::ProgramEntry();
}
