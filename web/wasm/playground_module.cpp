// The playground's WebAssembly entry points: the build command's front end
// and report, unchanged, so the page's messages are those of vexmor-build.
// JavaScript runs DASM between the two calls (web/src/toolchain.js).
//
//   vexmor_front(args, source, length)
//                 -> {"ok", "diagnostics" (as printed: at most 100, then a note counting the rest),
//                     "files": {name: text}, "dasm": [argument...],
//                     "first_asm_block": its line (0: none), "first_asm_column": its column,
//                     "folder": where the files go, "image": name, "symbols": name}
//   vexmor_words() -> {"keywords": [...], "tests": [...]}: the dialect's
//                 statement and inner words, the kernel's tests (for colouring)
//   vexmor_report(status, output, image, size, output_limit)
//                 (output_limit: the bytes DASM was cut off at for printing more, else 0)
//                 -> {"ok", "free", "banks": {bank: free}, "summary", "diagnostics" (the front
//                     end's and the report's, as the command line prints them),
//                     "budget": {"main", "hook", "lines"}: the frame budget of the TV system}
//   vexmor_profile_map(listing)
//                 -> {"map": text}: the profiler's map of the last build's image
//                    (build/report/profile_map.h) from DASM's listing
//
// Both return JSON text owned by the module, valid until the next call.
//
// The module's file system mirrors the one DASM runs in: the kernel in
// /kernel (written by the page), the generated files in /build. The
// program's folder is /playground, which holds no files of the user's, so
// an asm block may include the kernel's files and nothing else, with the
// build command's message for any other.
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "build/files/include_files.h"
#include "build/front/cartridge_front.h"
#include "build/options/build_options.h"
#include "build/report/cartridge_report.h"
#include "build/report/profile_map.h"
#include "json_text.h"
#include "vexmor/dialect.h"

namespace {

using namespace vexmor;

constexpr const char* kKernelDir = "/kernel";
constexpr const char* kBuildDir = "/build";
constexpr const char* kProgramDir = "/playground";

struct Build {
  tools::BuildOptions options;
  tools::FrontEndResult front;
  tools::StagedProgram staged;
};

std::optional<Build> last_build;  // the report reads the front end's source map
std::string answer;

// `args` holds the build command's arguments, one a line: the source name,
// then the options as a user types them (`--tv pal`).
std::optional<tools::BuildOptions> parse_args(const char* args, std::string& error) {
  std::vector<std::string> words{"vexmor-build"};
  std::istringstream lines(args);
  for (std::string line; std::getline(lines, line);) words.push_back(line);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  return tools::parse_build_options(static_cast<int>(argv.size()), argv.data(), kKernelDir, error);
}

template <typename Words>
std::string json_words(const Words& words) {
  std::string out = "[";
  for (const auto& w : words) {
    if (out.size() > 1) out += ',';
    out += web::json_string(w);
  }
  return out + ']';
}

}  // namespace

extern "C" const char* vexmor_words() {
  std::vector<std::string_view> keywords{dialect::kBankWord};
  for (const auto& k : dialect::kStatementKeywords) keywords.push_back(k.word);
  for (const auto& w : dialect::kInnerWords) keywords.push_back(w);
  answer = "{\"keywords\":" + json_words(keywords) + ",\"tests\":" + json_words(dialect::kKernelTests) + '}';
  return answer.c_str();
}

extern "C" const char* vexmor_front(const char* args, const char* source, int length) {
  last_build.reset();
  std::string error;
  const auto options = parse_args(args, error);
  if (!options) {
    if (error.empty()) error = "no source file";
    const std::vector<tools::Diagnostic> usage{tools::tool_diagnostic(error)};
    answer = "{\"ok\":false,\"diagnostics\":" + web::json_diagnostics("", usage) + ",\"files\":{},\"dasm\":[]}";
    return answer.c_str();
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(kBuildDir, ec);
  fs::create_directories(kBuildDir, ec);
  fs::create_directories(kProgramDir, ec);
  last_build = Build{*options, tools::compile_cartridge_sources(std::string_view(source, length), *options), {}};
  auto& build = *last_build;
  if (build.front.ok) {
    build.staged = tools::stage_includes(build.front, kProgramDir, kKernelDir, kBuildDir);
    for (const auto& d : build.staged.diagnostics) build.front.diagnostics.push_back(d);
    build.front.ok = build.staged.diagnostics.empty();
  }
  const auto& front = build.front;
  answer = "{\"ok\":" + std::string(front.ok ? "true" : "false") +
           ",\"diagnostics\":" + web::json_diagnostics(options->source, tools::shown_diagnostics(front.diagnostics)) +
           ",\"files\":{";
  if (front.ok) {
    answer += web::json_string(tools::kWrapperFile) + ':' + web::json_string(front.sources.wrapper) + ',' +
              web::json_string(tools::kProgramFile) + ':' + web::json_string(build.staged.program) + ',' +
              web::json_string(tools::kSideFile) + ':' + web::json_string(front.sources.side_file);
  }
  answer += "},\"dasm\":[";
  for (const auto& arg : tools::dasm_arguments(kBuildDir, kKernelDir)) {
    if (answer.back() != '[') answer += ',';
    answer += web::json_string(arg);
  }
  answer += "],\"first_asm_block\":" + std::to_string(front.first_asm_block) +
            ",\"first_asm_column\":" + std::to_string(front.first_asm_column);
  answer += ",\"folder\":" + web::json_string(kBuildDir) + ",\"image\":" + web::json_string(tools::kImageFile) + ",\"symbols\":" + web::json_string(tools::kSymbolFile) +
            ",\"listing\":" + web::json_string(tools::kListingFile) + '}';
  return answer.c_str();
}

// The program's time a frame on the build's TV system, for the profiler's
// figures: ,"budget":{"main":...,"hook":...,"lines":...}
static std::string budget_json(const tools::BuildOptions& options, bool far_hook) {
  const auto budget = tools::frame_budget(options.tv, far_hook);
  return ",\"budget\":{\"main\":" + std::to_string(budget.main) + ",\"hook\":" + std::to_string(budget.hook) +
         ",\"lines\":" + std::to_string(tools::frame_lines(options.tv)) + '}';
}

extern "C" const char* vexmor_report(int status, const char* output, const unsigned char* image, int size,
                                     int output_limit) {
  if (!last_build || !last_build->front.ok) {
    answer = "{\"ok\":false,\"free\":null,\"banks\":{},\"summary\":\"\",\"diagnostics\":[]}";
    return answer.c_str();
  }
  const std::string_view bytes(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size));
  const auto& build = *last_build;
  tools::AssemblerRun run{status, output, bytes, build.staged.files};
  run.output_limit = static_cast<std::size_t>(output_limit);  // the page stopped DASM for printing more
  const auto report = tools::report_assembly(build.options, build.front, run);
  // The whole build's messages, the front end's first, as the command line prints them.
  std::vector<tools::Diagnostic> all = build.front.diagnostics;
  all.insert(all.end(), report.diagnostics.begin(), report.diagnostics.end());
  // A bank-switched image has no one figure; its free ROM is the banks' sum.
  std::string free = report.rom_left ? std::to_string(*report.rom_left) : "null";
  std::string banks = "{";
  long total = 0;
  for (const auto& [bank, left] : report.bank_rom_left) {
    if (banks.size() > 1) banks += ',';
    banks += "\"" + std::to_string(bank) + "\":" + std::to_string(left);
    total += left;
  }
  if (!report.bank_rom_left.empty()) free = std::to_string(total);
  answer = "{\"ok\":" + std::string(report.ok ? "true" : "false") + ",\"free\":" + free + ",\"banks\":" + banks +
           "},\"summary\":" + web::json_string(report.ok ? tools::build_summary(build.options.output, build.front, report) : "") +
           ",\"diagnostics\":" + web::json_diagnostics(build.options.source, tools::shown_diagnostics(all)) +
           budget_json(build.options, build.front.far_hook) + '}';
  return answer.c_str();
}

extern "C" const char* vexmor_profile_map(const char* listing) {
  const std::string map = last_build && last_build->front.ok ? tools::profile_map(listing, last_build->front) : "";
  answer = "{\"map\":" + web::json_string(map) + '}';
  return answer.c_str();
}
