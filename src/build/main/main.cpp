// vexmor-build: BASIC source to a cartridge image in one command.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "build/host/cartridge_build.h"
#include "build/host/interrupt.h"
#include "build/host/profile_run.h"
#include "build/options/build_options.h"

#ifndef VEXMOR_KERNEL_DIR
#error "VEXMOR_KERNEL_DIR must name the kernel sources"
#endif

namespace {

// Where an installed vexmor-build keeps `relative` (bin/../share/vexmor/...), or "".
std::string installed(const char* relative) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "" : (exe.parent_path() / relative).lexically_normal().string();
}

// An installed vexmor-build finds the kernel installed beside it
// (bin/../share/vexmor/kernel); a build-tree one the source tree's kernel.
bool is_installed() {
  const auto kernel = installed(VEXMOR_INSTALLED_KERNEL);
  std::error_code ec;
  return !kernel.empty() && std::filesystem::exists(kernel + "/cartridge_start.asm", ec);
}

std::string default_kernel() { return is_installed() ? installed(VEXMOR_INSTALLED_KERNEL) : VEXMOR_KERNEL_DIR; }

}  // namespace

int main(int argc, char** argv) {
  // A reader of the messages that goes away must not kill the build before
  // it cleans up; the writes just fail.
  std::signal(SIGPIPE, SIG_IGN);
  std::string error;
  auto options = vexmor::tools::parse_build_options(argc, argv, default_kernel(), error);
  if (!options) {
    if (!error.empty()) std::cerr << "vexmor-build: error: " << error << '\n';
    std::cerr << vexmor::tools::kBuildUsage;
    return error.empty() ? 0 : 2;
  }
  // An installed copy uses the profiler installed beside it, a build-tree one its build's.
  options->profile_engine = vexmor::tools::default_profile_engine(
      is_installed() ? installed(VEXMOR_INSTALLED_PROFILE_ENGINE) : "", VEXMOR_PROFILE_ENGINE);
  try {
    const vexmor::tools::InterruptDeferral deferral;
    return vexmor::tools::build_cartridge(*options, std::cerr);
  } catch (const vexmor::tools::Interrupted& stop) {
    vexmor::tools::die_by(stop.signal);
  } catch (const std::exception& e) {
    std::cerr << "vexmor-build: error: " << e.what() << '\n';
    return 1;
  }
}
