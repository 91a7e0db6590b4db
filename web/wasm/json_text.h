// The little JSON the playground module hands to JavaScript.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "words/diagnostic.h"

namespace vexmor::web {

// `text` as a JSON string literal, quotes included.
std::string json_string(std::string_view text);

// [{"line":..,"column":..,"severity":"error","message":"..","file":"..","text":".."}, ...];
// `text` is the line vexmor-build prints for it.
std::string json_diagnostics(std::string_view source_name, const std::vector<tools::Diagnostic>& diagnostics);

}  // namespace vexmor::web
