/*
 * Blocks the stop signals while an InterruptDeferral exists and keeps the mask and handlers found
 * before it. A signal then stays pending or, during a wait under the old mask, reaches a handler
 * that just stores its number; interrupt_signal() looks in both places.
 */
#include "build/host/interrupt.h"

#include <unistd.h>

#include <cstdlib>

namespace vexmor::tools {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t received = 0;
bool installed = false;
sigset_t before_deferral;
// Entry i belongs to kStopSignals[i], so both arrays must keep one order.
struct sigaction previous[3];

void record(int signal) { received = signal; }

sigset_t stop_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kStopSignals) sigaddset(&set, s);
  return set;
}

}  // namespace

InterruptDeferral::InterruptDeferral() {
  const sigset_t set = stop_set();
  sigprocmask(SIG_BLOCK, &set, &before_deferral);
  struct sigaction action = {};
  action.sa_handler = record;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) {
    sigaction(kStopSignals[i], nullptr, &previous[i]);
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (previous[i].sa_handler != SIG_IGN) sigaction(kStopSignals[i], &action, nullptr);
  }
  installed = true;
}

// Handlers go back before the mask, so a signal still pending meets the caller's own handling when
// it is unblocked.
InterruptDeferral::~InterruptDeferral() {
  installed = false;
  for (int i = 0; i < 3; ++i) sigaction(kStopSignals[i], &previous[i], nullptr);
  sigprocmask(SIG_SETMASK, &before_deferral, nullptr);
}

int interrupt_signal() {
  if (received) return received;
  if (!installed) return 0;
  sigset_t pending;
  sigpending(&pending);
  for (int i = 0; i < 3; ++i) {
    // A blocked signal can be pending even when it is ignored, so ignored ones are skipped.
    if (previous[i].sa_handler != SIG_IGN && sigismember(&pending, kStopSignals[i]) == 1) return kStopSignals[i];
  }
  return 0;
}

void stop_if_interrupted() {
  if (const int s = interrupt_signal()) throw Interrupted{s};
}

const sigset_t& waiting_mask() {
  if (!installed) sigprocmask(SIG_BLOCK, nullptr, &before_deferral);
  return before_deferral;
}

void die_by(int signal) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  // Reached if raise() returns; SIGINT (2) would give 130.
  _exit(128 + signal);
}

}  // namespace vexmor::tools
