// The answers to the editor's questions about one document, as LSP JSON.
#pragma once

#include <nlohmann/json.hpp>

#include "document.h"

namespace vexmor::lsp {

using nlohmann::json;

json to_json(const Range& r);
Position position_from_json(const json& p);
Range range_from_json(const json& r);

// textDocument/publishDiagnostics parameters.
json diagnostics_params(const Document& doc);
json hover(const Document& doc, Position p);  // a Hover, or null
json completion(const Document& doc, Position p);
json definition(const Document& doc, Position p);  // a Location, or null
json references(const Document& doc, Position p, bool include_declaration);
json document_symbols(const Document& doc);
json formatting_edits(const Document& doc);

}  // namespace vexmor::lsp
