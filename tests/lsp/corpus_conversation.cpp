// The language server on every program of the compiler's fuzz corpus (the
// golden inputs and the examples): each is opened, asked every question at
// every word, cut and pasted back piece by piece with incremental changes,
// and also sent whole as a message body of its own. The server must answer
// each request once, never crash (the sanitizer build runs this too) and
// exit cleanly. Usage: lsp_corpus FILE...
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "protocol.h"
#include "server.h"
#include "text_lines.h"

namespace {

using nlohmann::json;
using vexmor::lsp::Server;

std::string frame(const json& m) {
  const std::string body = m.dump(-1, ' ', false, json::error_handler_t::replace);
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

json request(int id, const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

json notification(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// The conversation about one program; returns the number of requests in it.
int conversation(const std::string& text, std::string& script) {
  const json doc = {{"uri", "file:///corpus/game.bas"}};
  int id = 1;
  script += frame(request(id++, "initialize", {{"capabilities", json::object()}}));
  script += frame(notification("initialized", json::object()));
  script += frame(notification("textDocument/didOpen", {{"textDocument", {{"uri", doc["uri"]}, {"languageId", "vexmor-basic"},
                                                                          {"version", 1}, {"text", text}}}}));
  const auto lines = vexmor::lsp::split_text_lines(text);
  for (std::size_t l = 0; l < lines.size() && l < 400; ++l) {
    const int width = vexmor::lsp::utf16_length(lines[l]);
    for (int c = 0; c <= width && c < 120; c += 3) {
      const json at = {{"textDocument", doc}, {"position", {{"line", l}, {"character", c}}}};
      for (const char* m : {"textDocument/hover", "textDocument/definition", "textDocument/references"}) {
        json p = at;
        if (std::string(m) == "textDocument/references") p["context"] = {{"includeDeclaration", true}};
        script += frame(request(id++, m, p));
      }
    }
  }
  const json at_start = {{"textDocument", doc}, {"position", {{"line", 0}, {"character", 0}}}};
  script += frame(request(id++, "textDocument/completion", at_start));
  script += frame(request(id++, "textDocument/documentSymbol", {{"textDocument", doc}}));
  script += frame(request(id++, "textDocument/formatting", {{"textDocument", doc}, {"options", {{"tabSize", 2}, {"insertSpaces", true}}}}));
  // Cut each line's middle out and put it back, as an editor sends it.
  int version = 2;
  for (std::size_t l = 0; l < lines.size() && l < 200; l += 7) {
    const int width = vexmor::lsp::utf16_length(lines[l]);
    const json cut = {{"start", {{"line", l}, {"character", width / 3}}}, {"end", {{"line", l + 1}, {"character", 1}}}};
    script += frame(notification("textDocument/didChange", {{"textDocument", {{"uri", doc["uri"]}, {"version", version++}}},
                                                            {"contentChanges", {{{"range", cut}, {"text", ""}}}}}));
  }
  script += frame(notification("textDocument/didChange", {{"textDocument", {{"uri", doc["uri"]}, {"version", version++}}},
                                                          {"contentChanges", {{{"text", text}}}}}));
  script += frame(request(id++, "textDocument/documentSymbol", {{"textDocument", doc}}));
  // The program itself as a message body: not JSON, or not an object.
  script += "Content-Length: " + std::to_string(text.size()) + "\r\n\r\n" + text;
  script += frame(request(id++, "shutdown", nullptr));
  script += frame(notification("exit", nullptr));
  return id - 1;
}

}  // namespace

int main(int argc, char** argv) {
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string script;
    const int requests = conversation(text.str(), script);
    std::istringstream in(script);
    std::ostringstream out;
    Server server(out);
    const int status = server.run(in);
    // Count the answers: one per request, with its id.
    std::istringstream answers(out.str());
    int results = 0;
    while (const auto f = vexmor::lsp::read_frame(answers)) {
      const json m = json::parse(*f->body);
      if (m.contains("id") && !m["id"].is_null()) ++results;
    }
    if (status != 0 || results != requests) {
      std::cerr << argv[i] << ": exit status " << status << ", " << results << " answers to " << requests << " requests\n";
      ++failures;
    }
  }
  std::cout << argc - 1 << " programs, " << failures << " failed\n";
  return failures == 0 ? 0 : 1;
}
