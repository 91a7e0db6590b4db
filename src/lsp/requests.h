// The answers to the editor's questions about one document, as LSP JSON.
#pragma once

#include <nlohmann/json.hpp>

#include "document.h"

namespace vexmor::lsp {

using nlohmann::json;

// What the client said it can show (initialize's capabilities); without a
// word on it, the protocol's plainest form.
enum class Markup { none, plaintext, markdown };  // none: a plain string, not MarkupContent

struct ClientSupport {
  Markup hover = Markup::none;          // from hover.contentFormat
  Markup documentation = Markup::none;  // from completionItem.documentationFormat
  bool snippets = false;              // completion items with snippet placeholders
  bool hierarchical_symbols = false;  // DocumentSymbol (else SymbolInformation)
};
ClientSupport client_support(const json& capabilities);

json to_json(const Range& r);
Position position_from_json(const json& p);
Range range_from_json(const json& r);

// textDocument/publishDiagnostics parameters.
json diagnostics_params(const Document& doc);
json hover(const Document& doc, Position p, const ClientSupport& client);  // a Hover, or null
json completion(const Document& doc, Position p, const ClientSupport& client);
json definition(const Document& doc, Position p);  // a Location, or null
json references(const Document& doc, Position p, bool include_declaration);
json document_symbols(const Document& doc, const ClientSupport& client);
json formatting_edits(const Document& doc);

}  // namespace vexmor::lsp
