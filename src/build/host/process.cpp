/*
 * Starts programs, waits for them and hands back their status and, for two of the three ways to
 * run, their output. The bounded run forks a child into its own process group, then loops over a
 * pipe until the output ends and the child exits, or until a limit or stop signal cuts it short.
 * The captured run sends output to a file and reads it after the exit; the attached run leaves the
 * streams alone. These two wait with no time limit.
 */
#include "build/host/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "build/host/interrupt.h"

extern char** environ;

namespace vexmor::tools {
namespace {

// The pointers borrow the strings of argv, which must stay alive and unchanged until the program
// has started. The closing null marks the end of the list for the exec and spawn calls.
std::vector<char*> c_args(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

int wait_for(pid_t pid) {
  int raw = 0;
  while (waitpid(pid, &raw, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// In the child between fork and exec: its own process group, killed with
// its parent, no signals held back, bounded files, output into the pipe.
[[noreturn]] void exec_child(char** args, const std::string& directory, int output, pid_t parent,
                             const ProcessLimits& limits) {
  // run_bounded makes the same call from the parent: whichever process runs first, the group
  // exists before the parent can want to kill it.
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have died before prctl took effect, and then no signal would come; a changed
  // parent id reveals that.
  if (getppid() != parent) _exit(127);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);  // ignored by the build, not by the programs it runs
  // Passing this limit raises SIGXFSZ, which run_bounded reports as file_cut.
  const rlimit file{limits.file_bytes, limits.file_bytes};
  setrlimit(RLIMIT_FSIZE, &file);
  const int null = open("/dev/null", O_RDONLY);
  if (null < 0 || dup2(null, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
      dup2(output, STDERR_FILENO) < 0 || chdir(directory.c_str()) != 0) {
    _exit(127);
  }
  execvp(args[0], args);
  _exit(127);
}

// The running child; leaving the scope by any path kills its whole group.
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // pid_ becomes 0 once the child is reaped, so a process id the system may have reused is not
  // signalled.
  ~Child() {
    if (pid_ > 0) {
      kill_group();
      reap(0);
    }
  }
  void kill_group() const { kill(-pid_, SIGKILL); }
  // Waits (flags 0) or checks (WNOHANG); true once the child has ended.
  bool reap(int flags) {
    if (pid_ == 0) return true;
    int raw = 0;
    pid_t got;
    while ((got = waitpid(pid_, &raw, flags)) < 0 && errno == EINTR) {
    }
    if (got == 0) return false;
    status_ = got > 0 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    signal_ = got > 0 && WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    pid_ = 0;
    return true;
  }
  int status() const { return status_; }
  int signal() const { return signal_; }

 private:
  pid_t pid_;
  int status_ = -1;
  int signal_ = 0;
};

}  // namespace

ProcessResult run_bounded(const std::vector<std::string>& argv, const std::string& directory,
                          const ProcessLimits& limits) {
  using Clock = std::chrono::steady_clock;
  ProcessResult result;
  if (!on_path(argv.at(0))) return result;
  int pipe_ends[2];
  // Close-on-exec drops both pipe ends at exec; the copies dup2 makes for standard output and
  // error stay open.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return result;
  auto args = c_args(argv);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) exec_child(args.data(), directory, pipe_ends[1], parent, limits);
  // While the parent held this end open, read() could not report the end of the output.
  close(pipe_ends[1]);
  if (pid < 0) {
    close(pipe_ends[0]);
    return result;
  }
  setpgid(pid, pid);
  Child child(pid);
  result.started = true;
  const auto deadline = Clock::now() + std::chrono::seconds(limits.seconds);
  bool reading = true;
  long long exit_poll = 100'000;  // nanoseconds
  char buffer[1 << 16];
  while (true) {
    if (!reading && child.reap(WNOHANG)) break;
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      result.timed_out = true;
      break;
    }
    // After the output ends the program is exiting: look for the exit at
    // growing intervals, from a tenth of a millisecond up to five.
    const long long wait = reading ? left : std::min<long long>(left, exit_poll);
    if (!reading) exit_poll = std::min<long long>(exit_poll * 2, 5'000'000);
    const timespec timeout{static_cast<time_t>(wait / 1'000'000'000), static_cast<long>(wait % 1'000'000'000)};
    pollfd fd{pipe_ends[0], POLLIN, 0};
    // ppoll swaps in the old mask and waits as one step, so a stop signal held back since the last
    // check ends the wait at once instead of being missed. With no descriptor to watch it serves
    // as a plain sleep.
    const int ready = ppoll(&fd, reading ? 1 : 0, &timeout, &waiting_mask());
    if (ready < 0 && errno == EINTR) {
      if ((result.interrupted = interrupt_signal()) != 0) break;
      continue;
    }
    if (ready <= 0 || !reading) continue;
    const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      reading = false;
      continue;
    }
    // The chunk that would pass the limit is dropped whole: with 4,190,000 bytes held and a limit
    // of 4,194,304, a read of 65,536 ends the run and the output stays at 4,190,000.
    if (result.output.size() + static_cast<std::size_t>(got) > limits.output_bytes) {
      result.output_cut = true;
      break;
    }
    result.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  // The kill must precede the blocking reap, which could otherwise wait on a program that does not
  // end. After a normal exit the reap returns at once, since the loop has already collected the
  // status.
  if (result.timed_out || result.output_cut || result.interrupted) child.kill_group();
  child.reap(0);
  result.status = child.status();
  result.file_cut = child.signal() == SIGXFSZ;
  return result;
}

ProcessResult run_captured(const std::vector<std::string>& argv, const std::string& directory,
                           const std::string& capture_file) {
  ProcessResult result;
  if (!on_path(argv.at(0))) return result;
  // Opened here, before the child changes folder, so a relative path is taken from the caller's
  // folder.
  const int fd = open(capture_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fd, STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t pid = 0;
  auto args = c_args(argv);
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fd);
  if (spawned != 0) return result;
  result.started = true;
  result.status = wait_for(pid);
  std::ifstream captured(capture_file, std::ios::binary);
  std::ostringstream text;
  text << captured.rdbuf();
  result.output = text.str();
  return result;
}

int run_attached(const std::vector<std::string>& argv) {
  auto args = c_args(argv);
  // The program gets the terminal's signals as if it were started directly.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaddset(&defaults, s);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // A signal mask survives exec; without this the program would start with the stop signals still
  // blocked during a deferral.
  posix_spawnattr_setsigmask(&attributes, &waiting_mask());
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return spawned == 0 ? wait_for(pid) : -1;
}

bool on_path(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::istringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // An empty PATH entry means the current folder, as between the two colons in /usr/bin::/bin.
    if (folder.empty()) folder = ".";
    if (access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace vexmor::tools
