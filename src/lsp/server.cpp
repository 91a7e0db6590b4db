/*
 * Runs the server's message loop: it reads a frame, parses it, and sends it on as a request, which
 * gets one reply, or as a notification, which gets none. Requests need initialize first and are
 * refused after shutdown; the loop itself ends on exit, at the end of input or when output fails.
 * Open documents are kept by URI, and opening or changing one sends its diagnostics at once.
 * Handlers report bad input by throwing, and a single place turns that into an error reply.
 */
#include "server.h"

#include <istream>
#include <stdexcept>

#include "requests.h"
#include "protocol.h"

namespace vexmor::lsp {
namespace {

// JSON-RPC and LSP error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

// Lets the client send only the changed ranges; a change without a range still replaces the whole
// text.
constexpr int kIncrementalSync = 2;

// A request the server refuses, with the JSON-RPC error code of the reply
// (a notification that raises one is dropped).
struct RequestError : std::runtime_error {
  RequestError(int error_code, const std::string& message) : std::runtime_error(message), code(error_code) {}
  int code;
};

// This is a promise to the client: each provider listed needs its branch in Server::answer, and
// the encoding must match the units in which ranges are counted.
json capabilities() {
  return {
      {"positionEncoding", "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", kIncrementalSync}}},
      {"hoverProvider", true},
      {"completionProvider", {{"resolveProvider", false}}},
      {"definitionProvider", true},
      {"referencesProvider", true},
      {"documentSymbolProvider", true},
      {"documentFormattingProvider", true},
  };
}

}  // namespace

int Server::run(std::istream& in) {
  while (!exited_ && out_.good()) {
    const auto frame = read_frame(in);
    if (!frame) break;  // the client went away
    if (!frame->body) {
      // The id is null because no message could be read to take one from. The loop goes on, since
      // one unusable frame need not end the session.
      send_error(nullptr, kInvalidRequest, "a message needs a Content-Length header of at most 64 MiB");
      continue;
    }
    handle_text(*frame->body);
  }
  return exit_status();
}

void Server::handle_text(const std::string& body) {
  // Parsing without exceptions gives a discarded value on bad input. This matters because the call
  // stands outside the try block in handle.
  json message = json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    send_error(nullptr, kParseError, "the message is not JSON");
    return;
  }
  if (!message.is_object()) {
    send_error(nullptr, kInvalidRequest, "a message is a JSON object");
    return;
  }
  handle(message);
}

void Server::handle(const json& message) {
  const auto method_it = message.find("method");
  // The presence of an id is what separates a request from a notification, and it decides below
  // whether an error is sent or dropped.
  const bool has_id = message.contains("id");
  const json id = has_id ? message["id"] : json(nullptr);
  if (method_it == message.end() || !method_it->is_string()) {
    if (has_id && !message.contains("result") && !message.contains("error")) send_error(id, kInvalidRequest, "no method");
    return;  // a response to a request of ours: the server sends none
  }
  const std::string method = *method_it;
  // Absent parameters become an empty object, so a handler that needs a field fails with a json
  // exception and the client is told its parameters are malformed.
  const json params = message.value("params", json::object());
  try {
    if (!has_id) {
      // Notifications skip the state checks below because notice makes its own, and exit has to
      // work in every state.
      notice(method, params);
    } else if (!initialized_ && method != "initialize") {
      send_error(id, kServerNotInitialized, "initialize first");
    } else if (shutdown_) {
      send_error(id, kInvalidRequest, "the server is shut down");
    } else {
      // The answer is complete before anything is written, so a handler that throws leads to one
      // error reply and never to a partial result.
      send_result(id, answer(method, params));
    }
  } catch (const RequestError& e) {
    if (has_id) send_error(id, e.code, e.what());
  } catch (const json::exception& e) {
    if (has_id) send_error(id, kInvalidParams, std::string("malformed parameters: ") + e.what());
  }
}

json Server::answer(const std::string& method, const json& params) {
  if (method == "initialize") {
    if (initialized_) throw RequestError(kInvalidRequest, "initialize was already sent");
    // Read before the flag is set: if the capabilities are malformed and this throws, the server
    // stays uninitialized and the client can send initialize again.
    client_ = client_support(params.value("capabilities", json::object()));
    initialized_ = true;
    return {{"capabilities", capabilities()}, {"serverInfo", {{"name", "vexmor-lsp"}, {"version", "0.1"}}}};
  }
  if (method == "shutdown") {
    shutdown_ = true;
    return nullptr;
  }
  if (method == "textDocument/hover") return hover(document(params), position_from_json(params.at("position")), client_);
  if (method == "textDocument/completion") return completion(document(params), position_from_json(params.at("position")), client_);
  if (method == "textDocument/definition") return definition(document(params), position_from_json(params.at("position")));
  if (method == "textDocument/references") {
    const bool declaration = params.contains("context") && params["context"].value("includeDeclaration", false);
    return references(document(params), position_from_json(params.at("position")), declaration);
  }
  if (method == "textDocument/documentSymbol") return document_symbols(document(params), client_);
  if (method == "textDocument/formatting") return formatting_edits(document(params));
  throw RequestError(kMethodNotFound, "no method " + method);
}

void Server::notice(const std::string& method, const json& params) {
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (!initialized_ || shutdown_) return;  // notifications before initialize and after shutdown are dropped
  if (method == "textDocument/didOpen") {
    const json& item = params.at("textDocument");
    const std::string uri = item.at("uri").get<std::string>();
    auto doc = std::make_unique<Document>(uri, item.at("text").get<std::string>(), item.value("version", 0));
    publish(*doc);
    // Opening a URI that is already open replaces the old document, and references to that one end
    // here.
    documents_[uri] = std::move(doc);
  } else if (method == "textDocument/didChange") {
    // Throws if the document is not open, and as this is a notification, the change is then
    // dropped without a reply.
    Document& doc = document(params);
    const int version = params.at("textDocument").value("version", doc.version());
    // Each change applies to the text the one before it left; the analysis runs once, on the last.
    std::string text = doc.text();
    // The changes are made on a copy. If one of them is malformed, the exception leaves the
    // document with its old text and version.
    for (const json& change : params.at("contentChanges")) {
      const std::string piece = change.at("text").get<std::string>();
      if (change.contains("range")) {
        replace_range(text, range_from_json(change["range"]), piece);
      } else {
        text = piece;
      }
    }
    doc.replace_text(std::move(text), version);
    publish(doc);
  } else if (method == "textDocument/didClose") {
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    // The client keeps showing diagnostics until a new list arrives, so closing sends an empty
    // one. A URI that was not open sends nothing.
    if (documents_.erase(uri)) {
      write_message(out_, {{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"},
                           {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
    }
  }
  // Other notifications (initialized, didSave, $/cancelRequest, ...) need nothing.
}

// The map owns the document; the reference lasts until it is closed or opened again.
Document& Server::document(const json& params) {
  const std::string uri = params.at("textDocument").at("uri").get<std::string>();
  const auto it = documents_.find(uri);
  if (it == documents_.end()) throw RequestError(kInvalidParams, "the document " + uri + " is not open");
  return *it->second;
}

void Server::publish(const Document& doc) {
  write_message(out_, {{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", diagnostics_params(doc)}});
}

void Server::send_result(const json& id, const json& result) {
  write_message(out_, {{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

void Server::send_error(const json& id, int code, const std::string& message) {
  write_message(out_, {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

}  // namespace vexmor::lsp
