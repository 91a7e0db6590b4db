/*
 * Turns the command line into BuildOptions, or into an error text for the caller to print. The
 * environment's kernel folder is set first, then the arguments are read left to right, so a later
 * option replaces an earlier one and the first mistake ends the parse. Checks that involve more
 * than one option wait until all arguments are read. Names and numbers go through small helpers
 * that refuse an empty string, which is how a missing value is caught.
 */
#include "build/options/build_options.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace vexmor::tools {

// main prints this after an error as well as for --help. Sizes, names and limits are written out
// by hand, so a change to the parser or to kMostStellaFrames has to be repeated here.
const char* const kBuildUsage =
    "usage: vexmor-build GAME.bas [-o GAME.bin] [--rom 2k|4k|8k|16k|32k] [--tv ntsc|pal|pal60] [--run] [--kernel DIR]\n"
    "                    [--keep-temp] [--strict] [--no-smartbranching] [--check-frames N] [--profile N] [--input FILE]\n"
    "  Compiles GAME.bas, assembles it with the kernel into a cartridge image (4 KB,\n"
    "  or 8, 16 or 32 KB for a program with bank lines)\n"
    "  and writes GAME.bin with GAME.lst and GAME.sym beside it.\n"
    "  --rom SIZE    force the image size: 2k (a small game), 4k (the default for\n"
    "                a program without bank lines), 8k (2 banks), 16k (4) or 32k (8)\n"
    "  --tv SYSTEM   the TV system: ntsc (default, 262 lines), pal (312 lines,\n"
    "                50 Hz) or pal60 (262 lines with PAL colours)\n"
    "  --run         open the image in Stella afterwards\n"
    "  --check-frames N  run the image headless in Stella for N frames and warn\n"
    "                about frames of the wrong length (an error with --strict);\n"
    "                100000 frames and more run in the 6502.ts emulator (needs Node.js)\n"
    "  --profile N   run the image for N frames in the 6502.ts emulator (needs\n"
    "                Node.js) and print the costliest lines; every line's cycles\n"
    "                and runs go to GAME.profile.tsv beside the image\n"
    "  --input FILE  with --check-frames or --profile: what the player does, one\n"
    "                event a line after the frames it waits for ('#' starts a comment):\n"
    "                  60 joy0Fire 0      press fire after 60 frames (1 releases);\n"
    "                                     joy0 or joy1, then Up Down Left Right Fire\n"
    "                  120 reset press    the Reset switch (release lets go; also select)\n"
    "                  0 color bw         the TV-type switch at bw or color\n"
    "                  0 difficulty0 a    the left (difficulty1: right) switch at a or b\n"
    "                  0 wait level = 2   wait until a RAM byte compares so (= != < > <= >=;\n"
    "                                     'within 300' after it: at most 300 frames)\n"
    "  --kernel DIR  kernel sources (default: $VEXMOR_KERNEL, else the built-in path)\n"
    "  --keep-temp   keep the scratch folder and print its path\n"
    "  --strict      treat warnings as errors\n"
    "  --no-smartbranching  compile branches short unless the program says\n"
    "                'rem smartbranching on'\n";

// The match is exact, capitals included. An empty name gives nothing, which --tv relies on when
// its value is missing.
std::optional<TvSystem> tv_system_named(const std::string& name) {
  if (name == "ntsc") return TvSystem::ntsc;
  if (name == "pal") return TvSystem::pal;
  if (name == "pal60") return TvSystem::pal60;
  return std::nullopt;
}

namespace {

// A count of frames, 1 to 999999; 0 for anything else.
int frame_count(const std::string& text) {
  // Six digits at most keep std::stoi in range. Signs and blanks are refused, and leading zeros
  // count as digits: "000060" is 60, but "0000060" is 0.
  const bool digits = !text.empty() && text.size() <= 6 && text.find_first_not_of("0123456789") == std::string::npos;
  return digits ? std::stoi(text) : 0;
}

}  // namespace

// All three fields are written on every call, so the last --rom wins: after "8k" and then "2k",
// rom_2k is true and rom_banks is back to 0. An unknown name clears all three.
bool set_rom_size(BuildOptions& options, std::string_view size) {
  options.rom_2k = size == "2k";
  options.rom_4k = size == "4k";
  options.rom_banks = size == "8k" ? 2 : size == "16k" ? 4 : size == "32k" ? 8 : 0;
  return options.rom_2k || options.rom_4k || options.rom_banks > 0;
}

// An empty result with an empty `error` means help was asked for; main tells the two apart that
// way and exits with 0 instead of 2.
std::optional<BuildOptions> parse_build_options(int argc, char** argv, const std::string& default_kernel,
                                                std::string& error) {
  BuildOptions options;
  // An empty variable counts as unset. Reading it before the loop lets --kernel override it.
  if (const char* env = std::getenv("VEXMOR_KERNEL"); env && *env) {
    options.kernel_dir = env;
  } else {
    options.kernel_dir = default_kernel;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The next argument counts as a value even when it begins with '-': "-o --run" names the
    // output "--run".
    const bool has_value = i + 1 < argc;
    if (arg == "-o" || arg == "--kernel") {
      if (!has_value) {
        error = std::string(arg) + " needs a value";
        return std::nullopt;
      }
      (arg == "-o" ? options.output : options.kernel_dir) = argv[++i];
      // An empty output must be refused here, because further down it would pass for a missing -o
      // and be replaced by the default name.
      if (std::string_view(argv[i]).empty()) {
        error = std::string(arg) + (arg == "-o" ? " needs a file name" : " needs a folder");
        return std::nullopt;
      }
    } else if (arg == "--rom") {
      // `i` moves on only when there is a value; otherwise the empty string fails the lookup, and
      // one message covers both a missing and a wrong size.
      if (!set_rom_size(options, has_value ? argv[++i] : "")) {
        error = "--rom takes 2k, 4k, 8k, 16k or 32k";
        return std::nullopt;
      }
    } else if (arg == "--tv") {
      const auto tv = tv_system_named(has_value ? argv[++i] : "");
      if (!tv) {
        error = "--tv takes ntsc, pal or pal60";
        return std::nullopt;
      }
      options.tv = *tv;
    } else if (arg == "--check-frames" || arg == "--profile") {
      // The reference lets one branch fill either field. Zero in that field means the option was
      // not given, so a count of 0 has to be an error.
      int& frames = arg == "--profile" ? options.profile_frames : options.check_frames;
      frames = frame_count(has_value ? argv[++i] : "");
      if (frames < 1 || frames > kMostRunFrames) {
        error = std::string(arg) + " takes a number of frames, 1 to " + std::to_string(kMostRunFrames);
        return std::nullopt;
      }
    } else if (arg == "--input") {
      // The value is looked at before `i` moves. An empty name is refused because an empty
      // frame_input stands for no --input.
      if (!has_value || !*argv[i + 1]) {
        error = "--input needs a file";
        return std::nullopt;
      }
      options.frame_input = argv[++i];
    } else if (arg == "--run") {
      options.run = true;
    } else if (arg == "--keep-temp") {
      options.keep_temp = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg == "--no-smartbranching") {
      options.smart_branching = false;
    } else if (arg == "-h" || arg == "--help") {
      // Clearing the text marks this as a request for help, whatever the caller's string held
      // before.
      error.clear();
      return std::nullopt;
    } else if (!arg.empty() && arg[0] == '-') {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    } else if (options.source.empty()) {
      options.source = arg;
    } else {
      error = "more than one source file";
      return std::nullopt;
    }
  }
  if (options.source.empty()) {
    error = "no source file";
    return std::nullopt;
  }
  // Tested after the loop so that --input may stand before or after the option it belongs to.
  if (!options.frame_input.empty() && options.check_frames == 0 && options.profile_frames == 0) {
    error = "--input goes with --check-frames or --profile";
    return std::nullopt;
  }
  if (options.output.empty()) {
    options.default_output = true;
    auto dot = options.source.rfind('.');
    const auto slash = options.source.rfind('/');
    // A dot before the last slash belongs to a folder: "my.games/pong" becomes
    // "my.games/pong.bin", while "games/pong.bas" becomes "games/pong.bin". The npos test on
    // `slash` matters, as npos is larger than any position and "pong.bas" would otherwise become
    // "pong.bas.bin".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = options.source.size();
    options.output = options.source.substr(0, dot) + ".bin";
  }
  return options;
}

}  // namespace vexmor::tools
