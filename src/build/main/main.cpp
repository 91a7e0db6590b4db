// vexmor-build: BASIC source to a cartridge image in one command.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "build/host/cartridge_build.h"
#include "build/host/interrupt.h"
#include "build/options/build_options.h"

#ifndef VEXMOR_KERNEL_DIR
#error "VEXMOR_KERNEL_DIR must name the kernel sources"
#endif

namespace {

// An installed vexmor-build finds the kernel installed beside it
// (bin/../share/vexmor/kernel); a build-tree one the source tree's kernel.
std::string default_kernel() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = exe.parent_path() / VEXMOR_INSTALLED_KERNEL;
    if (std::filesystem::exists(installed / "cartridge_start.asm", ec)) return installed.lexically_normal().string();
  }
  return VEXMOR_KERNEL_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader of the messages that goes away must not kill the build before
  // it cleans up; the writes just fail.
  std::signal(SIGPIPE, SIG_IGN);
  std::string error;
  const auto options = vexmor::tools::parse_build_options(argc, argv, default_kernel(), error);
  if (!options) {
    if (!error.empty()) std::cerr << "vexmor-build: error: " << error << '\n';
    std::cerr << vexmor::tools::kBuildUsage;
    return error.empty() ? 0 : 2;
  }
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
