// The build's front end: BASIC source text -> the files DASM assembles, the
// source map and the diagnostics. It runs no process and touches no file,
// folder or signal, so it also runs in WebAssembly in the browser playground,
// where DASM runs in JavaScript. The back end (cartridge_build.h) puts the
// files in a scratch folder and runs DASM on them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "build/front/source_map.h"
#include "build/options/build_options.h"
#include "words/diagnostic.h"

namespace vexmor::tools {

// Names the files have for DASM: the wrapper includes the program by name,
// the kernel includes the side file, and DASM names the file of each error.
inline constexpr const char* kWrapperFile = "cartridge.asm";
inline constexpr const char* kProgramFile = "program.asm";
inline constexpr const char* kSideFile = "vexmor_variable_redefs.h";

// What DASM needs besides the kernel folder.
struct CartridgeSources {
  std::string wrapper;    // kWrapperFile: kernel start, the program, kernel end
  std::string program;    // kProgramFile: the compiler's assembly
  std::string side_file;  // kSideFile: the dim aliases
};

struct FrontEndResult {
  bool ok = false;  // false: an error in `diagnostics`, no sources to assemble
  CartridgeSources sources;
  SourceMap map;                         // lines of sources.program -> BASIC lines, with the compiler's line marks
  std::vector<Diagnostic> diagnostics;   // the checker's in line order, then the compiler's
  int first_asm_block = 0;               // line of the first `asm` statement, or 0
  int first_asm_column = 0;              // and the column of its `asm`
  int banks = 1;                         // 4 KB banks in the image: 1 (plain 4 KB), 2, 4 or 8
  bool rom_2k = false;                   // a 2 KB image (banks is 1)
  bool far_hook = false;                 // the vblank line is in a bank other than 1 (called through a far call)
};

// Compiles `source` (the text of options.source) for the cartridge. File
// directives in the assembly (include, incbin, incdir) must follow the path
// rule of asm_directives.h; a path that breaks it is an error on its line.
FrontEndResult compile_cartridge_sources(std::string_view source, const BuildOptions& options);

// Where DASM writes the image, the listing and the symbols, beside the sources.
inline constexpr const char* kImageFile = "cartridge.bin";
inline constexpr const char* kListingFile = "cartridge.lst";
inline constexpr const char* kSymbolFile = "cartridge.sym";

// DASM's arguments (without the command) for the sources in folder `dir` and
// the kernel in `kernel_dir`; the build command and the playground both run
// DASM with these.
std::vector<std::string> dasm_arguments(const std::string& dir, const std::string& kernel_dir);

}  // namespace vexmor::tools
