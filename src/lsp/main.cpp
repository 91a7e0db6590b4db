// vexmor-lsp: the language server for Vexmor BASIC, on standard input and
// output (LSP over JSON-RPC with Content-Length framing).
#include <csignal>
#include <iostream>

#include "server.h"

int main() {
  // A client that goes away closes the pipe: the next write fails and the
  // server ends (status 1), instead of dying by the signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  vexmor::lsp::Server server(std::cout);
  return server.run(std::cin);
}
