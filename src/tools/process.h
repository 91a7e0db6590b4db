// Runs an external program and waits for it.
#pragma once

#include <string>
#include <vector>

namespace vexmor::tools {

struct ProcessResult {
  bool started = false;  // false: the program was not found or not runnable
  int status = -1;       // exit status; -1 when killed by a signal
  std::string output;    // standard output and standard error, interleaved
};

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
