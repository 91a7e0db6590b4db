// The language server on arbitrary bytes: as a program it is opened, asked
// every question at many positions, edited and formatted; as a message body
// it is parsed and answered. Any crash, overflow, leak or undefined
// behaviour is a fault; an empty answer or an error reply is a normal outcome.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "document.h"
#include "requests.h"
#include "server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vexmor::lsp;
  const std::string text(reinterpret_cast<const char*>(data), size);
  Document doc("file:///fuzz/game.bas", text, 1);
  if (diagnostics_params(doc).at("diagnostics").size() != doc.diagnostics().size()) __builtin_trap();
  const ClientSupport plain, rich{Markup::markdown, Markup::markdown, true, true};
  const int lines = static_cast<int>(doc.lines().size());
  for (int l = 0; l < lines && l < 32; ++l) {
    for (int c = 0; c < 42; c += 6) {
      hover(doc, {l, c}, plain);
      definition(doc, {l, c});
      references(doc, {l, c}, true);
    }
  }
  completion(doc, {0, 0}, rich);
  document_symbols(doc, plain);
  document_symbols(doc, rich);
  formatting_edits(doc);
  // An edit whose ends come from the input, clamped by the document.
  const int a = size > 0 ? data[0] : 0, b = size > 1 ? data[1] : 0;
  doc.apply_change({{a % 8, b}, {a % 5, b / 2}}, text.substr(0, 16), 2);
  document_symbols(doc, rich);

  std::ostringstream out;
  Server server(out);
  server.handle_text(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})");
  server.handle_text(text);
  return 0;
}
