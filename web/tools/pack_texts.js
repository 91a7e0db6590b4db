// Packs text files into an ES module that the page's bundle imports, so the
// page gets the kernel and the examples without fetching (pages opened from
// file:// may not fetch).
//   node pack_texts.js OUT.js [--strip EXT] FILE...
//     -> export default {basename (without EXT): text}
'use strict';
const fs = require('fs');
const path = require('path');

const args = process.argv.slice(2);
const out = args.shift();
const strip = args[0] === '--strip' ? (args.shift(), args.shift()) : '';
const texts = {};
for (const file of args.sort()) {
  const name = path.basename(file);
  texts[strip && name.endsWith(strip) ? name.slice(0, -strip.length) : name] = fs.readFileSync(file, 'utf8');
}
fs.writeFileSync(out, `export default ${JSON.stringify(texts, null, 1)};\n`);
