// The source editor: a plain textarea over a coloured copy of its text, with
// a line-number gutter. Colours keywords, numbers, labels and remarks; one
// line can be marked (the line of a message the user clicked).

// Words the dialect gives meaning beyond its tables (the toolchain adds
// the statement words and kernel tests from the compiler's table).
const WORDS = new Set(['on', 'off', 'flip', 'collision']);

function escape(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function span(kind, text) {
  return `<span class="tok-${kind}">${escape(text)}</span>`;
}

// One source line as HTML. A line that does not begin with a blank starts
// with its label; `rem` (as a statement word) runs to the end of the line.
function colourLine(line, words) {
  let html = '';
  let rest = line;
  const label = /^[^\s:]+/.exec(line);
  if (label && !/^(end)$/.test(label[0])) {
    html += span('label', label[0]);
    rest = line.slice(label[0].length);
  }
  const token = /(\s+)|(\$[0-9A-Fa-f]+|%[01]+|\b\d+\b)|([A-Za-z_][A-Za-z0-9_]*:?)|(.)/g;
  let statementStart = true;  // a remark is a statement: its word opens the statement
  let m;
  while ((m = token.exec(rest)) !== null) {
    const [text, blank, number, word] = m;
    if (blank) {
      html += text;
      continue;
    }
    if (word && statementStart && word.startsWith('rem')) {
      html += span('comment', rest.slice(m.index));
      break;
    }
    if (number) html += span('number', text);
    else if (word && words.has(word)) html += span('keyword', text);
    else html += escape(text);
    // "x:" is a word and the ":" after it (only player0: and player1: keep theirs)
    statementStart = text === ':' || (!!word && word.endsWith(':') && !words.has(word));
  }
  return html;
}

export class Editor {
  constructor(root, onChange) {
    this.words = new Set(WORDS);
    this.marked = 0;
    this.onChange = onChange;
    root.classList.add('editor');
    root.innerHTML = '<div class="gutter" aria-hidden="true"><div class="numbers"></div></div>' +
      '<div class="code"><pre class="colour" aria-hidden="true"></pre>' +
      '<textarea spellcheck="false" autocapitalize="off" autocomplete="off" wrap="off" ' +
      'aria-label="BASIC source"></textarea></div>';
    this.gutter = root.querySelector('.gutter .numbers');
    this.colour = root.querySelector('.colour');
    this.text = root.querySelector('textarea');
    this.text.addEventListener('input', () => { this.marked = 0; this.render(); this.onChange(this.value); });
    this.text.addEventListener('scroll', () => this.syncScroll());
    this.text.addEventListener('keydown', (e) => {
      if (e.key === 'Tab' && !e.ctrlKey && !e.altKey) {
        // A tab would make the line's first word a label; indent with spaces.
        e.preventDefault();
        document.execCommand('insertText', false, '  ');
      }
    });
    this.render();
  }

  get value() { return this.text.value; }

  set value(text) {
    this.text.value = text;
    this.marked = 0;
    this.render();
  }

  addWords(list) {
    for (const w of list) this.words.add(w);
    this.render();
  }

  render() {
    const lines = this.text.value.split('\n');
    this.colour.innerHTML = lines.map((line, i) => {
      const cls = i + 1 === this.marked ? ' class="marked"' : '';
      return `<div${cls}>${colourLine(line, this.words) || ' '}</div>`;
    }).join('');
    this.gutter.innerHTML = lines.map((_, i) =>
      `<div${i + 1 === this.marked ? ' class="marked"' : ''}>${i + 1}</div>`).join('');
    this.syncScroll();
  }

  syncScroll() {
    this.colour.style.transform = `translate(${-this.text.scrollLeft}px, ${-this.text.scrollTop}px)`;
    this.gutter.style.transform = `translateY(${-this.text.scrollTop}px)`;
  }

  // Marks line `n` (1-based), puts the cursor at its start and scrolls to it.
  markLine(n) {
    const lines = this.text.value.split('\n');
    if (n < 1 || n > lines.length) return;
    this.marked = n;
    this.render();
    let offset = 0;
    for (let i = 0; i < n - 1; i++) offset += lines[i].length + 1;
    this.text.focus();
    this.text.setSelectionRange(offset, offset + lines[n - 1].length);
    const lineHeight = parseFloat(getComputedStyle(this.text).lineHeight) || 18;
    const top = (n - 1) * lineHeight;
    if (top < this.text.scrollTop || top > this.text.scrollTop + this.text.clientHeight - lineHeight) {
      this.text.scrollTop = Math.max(0, top - this.text.clientHeight / 3);
    }
    this.syncScroll();
  }
}
