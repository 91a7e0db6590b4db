// A static file server for the built site, on 127.0.0.1 only.
//   node serve.js DIR [PORT]   (default 8018; 0 takes a free port; the address is printed)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.png': 'image/png', '.wasm': 'application/wasm', '.bin': 'application/octet-stream' };

// Resolves to {server, url} once listening.
function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let file;
    try {
      file = path.join(root, decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname));
    } catch (e) {
      file = null;  // a malformed address
    }
    if (file && file !== root && !file.startsWith(root + path.sep)) file = null;  // no way out of the site
    if (file && (file === root || file.endsWith(path.sep))) file = path.join(file, 'index.html');
    fs.readFile(file || root, (err, data) => {
      if (err || !file) {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found\n');
        return;
      }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [dir, port] = process.argv.slice(2);
  serve(dir, port ? Number(port) : 8018).then(({ url }) => {
    console.log(`serving ${dir} at ${url} (Ctrl+C stops)`);
  }, (err) => {
    console.error(`cannot serve on 127.0.0.1:${port || 8018}: ${err.message}`);
    process.exit(1);
  });
}
