/*
 * Runs the program from start to end; the exit routine is registered first so that EndProgram can
 * call it.
 */
#include "composer/entry.h"

#include "composer/form.h"

namespace vistrel {

void EntryPrologue() {}

void RunTimeHook() {}

void ProgramEntry() {
  EntryPrologue();
  RegisterRoutine(3, RunTimeHook);
  LoadWindow(窗口1);
  RunMessageLoop(0);
  EndProgram();
}

const ProgramImage kProgramImage{.entry = ProgramEntry, .windows = {&k窗口1Form, 1}};

}  // namespace vistrel
