#pragma once

namespace vistrel {

// The routine through which the run time enters the program, once, after loading it.
void ProgramEntry();
void EntryPrologue();
void RunTimeHook();

}  // namespace vistrel
