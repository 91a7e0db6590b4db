// The source editor: a plain textarea over a coloured copy of its text, with
// a gutter of line numbers, each line's cycles a frame (the heat, coloured
// against the frame's budget) and its breakpoint (a click sets or clears
// it). Colours keywords, numbers, labels and remarks; one line can be
// marked (the line of a message the user clicked), one shown as where the
// paused console stands.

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

// The heat's colour: green for a line that takes little of the budget,
// through yellow to red for one that takes a quarter of it or more.
function heatColour(share) {
  const f = Math.min(1, share * 4);
  return `hsla(${Math.round(120 - 120 * f)}, 75%, 42%, ${(0.35 + 0.6 * f).toFixed(2)})`;
}

export class Editor {
  constructor(root, onChange) {
    this.words = new Set(WORDS);
    this.marked = 0;
    this.current = 0;            // the line the paused console stands on
    this.heat = new Map();       // line -> cycles a frame
    this.budget = 1;
    this.breakpoints = new Set();
    this.onGutterClick = null;   // (line) when a line's gutter is clicked
    this.onChange = onChange;
    root.classList.add('editor');
    root.innerHTML = '<div class="gutter" aria-hidden="true"><div class="numbers"></div></div>' +
      '<div class="code"><pre class="colour" aria-hidden="true"></pre>' +
      '<textarea spellcheck="false" autocapitalize="off" autocomplete="off" wrap="off" ' +
      'aria-label="BASIC source"></textarea></div>';
    this.gutter = root.querySelector('.gutter .numbers');
    root.querySelector('.gutter').addEventListener('click', (e) => {
      const line = e.target.closest('[data-line]');
      if (line && this.onGutterClick) this.onGutterClick(Number(line.dataset.line));
    });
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
    this.renderGutter(lines.length);
    this.syncScroll();
  }

  renderGutter(count = this.text.value.split('\n').length) {
    let html = '';
    for (let n = 1; n <= count; n++) {
      const classes = [n === this.marked && 'marked', n === this.current && 'current', this.breakpoints.has(n) && 'break']
        .filter(Boolean).join(' ');
      const cycles = this.heat.get(n);
      const heat = cycles === undefined ? '<span class="heat"></span>'
        : `<span class="heat" style="background:${heatColour(cycles / this.budget)}">${Math.round(cycles)}</span>`;
      html += `<div data-line="${n}"${classes ? ` class="${classes}"` : ''}>${heat}<span class="number">${n}</span></div>`;
    }
    this.gutter.innerHTML = html;
  }

  // Each line's cycles a frame (Map line -> cycles), against `budget`.
  setHeat(heat, budget) {
    this.heat = heat;
    this.budget = budget || 1;
    this.renderGutter();
  }

  setBreakpoints(lines) {
    this.breakpoints = new Set(lines);
    this.renderGutter();
  }

  // Shows line `n` as where the console stands (0: none).
  setCurrent(n) {
    if (n === this.current) return;
    this.current = n;
    this.renderGutter();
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
