// Ctrl-C, SIGTERM and SIGHUP during a build. The command holds them back
// (blocked) while it works, so they arrive only where the build can stop
// cleanly: while it waits for DASM, and at the checks between its steps. A
// stopping build throws Interrupted; unwinding removes the scratch folder, the
// assembler and any partial output, and the command then dies by the signal,
// giving the shell its usual status.
#pragma once

#include <signal.h>

namespace vexmor::tools {

struct Interrupted {
  int signal;
};

// Installed once by the command's main for the whole build.
class InterruptDeferral {
 public:
  InterruptDeferral();
  InterruptDeferral(const InterruptDeferral&) = delete;
  InterruptDeferral& operator=(const InterruptDeferral&) = delete;
  ~InterruptDeferral();
};

// The signal that asked the build to stop (delivered or still held back), or 0.
int interrupt_signal();

// Throws Interrupted when a signal asked the build to stop.
void stop_if_interrupted();

// The signal mask to wait under: the one before the deferral, so a waiting
// build receives the signals at once.
const sigset_t& waiting_mask();

// Ends the process by `signal` with its default action.
[[noreturn]] void die_by(int signal);

}  // namespace vexmor::tools
