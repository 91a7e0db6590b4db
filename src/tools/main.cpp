// vexmor-build: BASIC source to a cartridge image in one command.
#include <iostream>
#include <stdexcept>

#include "build_options.h"
#include "cartridge_build.h"
#include "interrupt.h"

#ifndef VEXMOR_KERNEL_DIR
#error "VEXMOR_KERNEL_DIR must name the kernel sources"
#endif

int main(int argc, char** argv) {
  std::string error;
  const auto options = vexmor::tools::parse_build_options(argc, argv, VEXMOR_KERNEL_DIR, error);
  if (!options) {
    if (!error.empty()) std::cerr << "vexmor-build: error: " << error << '\n';
    std::cerr << vexmor::tools::kBuildUsage;
    // No options with an empty error still prints the usage but ends with status 0; a filled error
    // gives 2.
    return error.empty() ? 0 : 2;
  }
  try {
    // Declared inside the try, so unwinding destroys it before either handler runs; die_by is
    // therefore called with the deferral already ended.
    const vexmor::tools::InterruptDeferral deferral;
    return vexmor::tools::build_cartridge(*options, std::cerr);
  } catch (const vexmor::tools::Interrupted& stop) {
    vexmor::tools::die_by(stop.signal);
  } catch (const std::exception& e) {
    std::cerr << "vexmor-build: error: " << e.what() << '\n';
    return 1;
  }
}
