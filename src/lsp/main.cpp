// vexmor-lsp: the language server for Vexmor BASIC, on standard input and
// output (LSP over JSON-RPC with Content-Length framing).
#include <cstdio>
#include <iostream>

#include "server.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  vexmor::lsp::Server server(std::cout);
  return server.run(std::cin);
}
