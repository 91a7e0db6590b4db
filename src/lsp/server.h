// The language server's state for one run: the open documents and where
// the session is (before initialize, running, shut down). Each message in,
// the answers and notifications out.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "document.h"
#include "requests.h"

namespace vexmor::lsp {

using nlohmann::json;

class Server {
 public:
  explicit Server(std::ostream& out) : out_(out) {}
  // Reads messages from `in` until "exit" or the end of the stream; the
  // process's exit status: 0 after shutdown and exit, 1 otherwise.
  int run(std::istream& in);
  // One message's body (JSON text).
  void handle_text(const std::string& body);
  bool exited() const { return exited_; }
  int exit_status() const { return shutdown_ ? 0 : 1; }

 private:
  void handle(const json& message);
  json answer(const std::string& method, const json& params);  // a request's result
  void notice(const std::string& method, const json& params);  // a notification
  void send_result(const json& id, const json& result);
  void send_error(const json& id, int code, const std::string& message);
  void publish(const Document& doc);
  Document& document(const json& params);

  std::ostream& out_;
  std::map<std::string, std::unique_ptr<Document>> documents_;
  ClientSupport client_;
  bool initialized_ = false;
  bool shutdown_ = false;
  bool exited_ = false;
};

}  // namespace vexmor::lsp
