// Runs an external program and waits for it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vexmor::tools {

struct ProcessResult {
  bool started = false;  // false: the program was not found or not runnable
  int status = -1;       // exit status; -1 when killed by a signal
  std::string output;    // standard output and standard error, interleaved
  bool timed_out = false;    // ended at the time limit
  bool output_cut = false;   // ended for printing more than the output limit
  bool file_cut = false;     // killed for writing a file past the file limit
  int interrupted = 0;       // ended because this signal asked the caller to stop
};

struct ProcessLimits {
  int seconds = 60;                     // wall-clock time
  std::size_t output_bytes = 4 << 20;   // what it prints
  unsigned long file_bytes = 64 << 20;  // each file it writes
};

// Runs `argv` (argv[0] looked up on PATH) in `directory` in a process group
// of its own, reading what it prints through a pipe. The program is killed
// (with anything it started) at a limit, on a stop signal (interrupt.h), when
// this function is left by an exception, and when this process dies.
ProcessResult run_bounded(const std::vector<std::string>& argv, const std::string& directory,
                          const ProcessLimits& limits);

// Runs `argv` (argv[0] looked up on PATH) in `directory`, capturing its
// output through `capture_file` (a path in a private folder). The working
// folder matters: DASM looks for includes there before its -I folders.
ProcessResult run_captured(const std::vector<std::string>& argv, const std::string& directory,
                           const std::string& capture_file);

// Runs `argv` with the caller's terminal; returns its exit status or -1.
int run_attached(const std::vector<std::string>& argv);

// True when `name` is an executable file in a PATH folder.
bool on_path(const std::string& name);

}  // namespace vexmor::tools
