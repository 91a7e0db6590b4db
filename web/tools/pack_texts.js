// Packs text files into a script that sets a global, so the page gets the
// kernel and the examples without fetching (pages opened from file:// may
// not fetch).
//   node pack_texts.js GLOBAL OUT.js FILE... -> window.GLOBAL = {basename: text}
'use strict';
const fs = require('fs');
const path = require('path');

const [global, out, ...files] = process.argv.slice(2);
const texts = {};
for (const file of files.sort()) {
  const name = path.basename(file);
  texts[global === 'VexmorExamples' ? name.replace(/\.bas$/, '') : name] = fs.readFileSync(file, 'utf8');
}
fs.writeFileSync(out, `window.${global} = ${JSON.stringify(texts, null, 1)};\n`);
