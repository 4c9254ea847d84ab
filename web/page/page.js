// Zerft's page: the boxes, the options and the buttons, in English or Russian by the browser's
// language. Every conversion runs in a worker (worker.js), which holds the core in WebAssembly;
// texts are kept as the bytes the core reads and shown by the app layer's rule (cp1251 or
// UTF-8); nothing is ever sent anywhere.
'use strict';

(() => {
  // ---- Words ----

  const WORDS = {
    en: {
      tagline: 'MTA ⇄ SAMP map converter. The conversion runs in this browser: your map never leaves the computer.',
      input: 'Input', output: 'Output', open: 'Open file…', clear: 'Clear', encoding: 'Shown as',
      inputHint: 'Paste a map or a script here, or drop a file on the page.',
      sampForm: 'SAMP form', streamer: '(streamer)', mapForm: 'Map form',
      mapFormNote: 'MTAtoSAMP finds it by itself; SAMPtoMTA writes the one chosen.',
      comments: 'Comments', commentNames: 'Comment object names',
      editorOptions: 'MTA:SA maps to SAMP', world: 'World', interior: 'Interior',
      streamDistance: 'Stream distance', drawDistance: 'Draw distance', own: 'own', none: 'none',
      editorNote: '-1: all worlds or interiors. The distances go with CreateDynamicObject.',
      copy: 'Copy', download: 'Download', copied: 'Copied to the clipboard.',
      footer: 'Works offline. Nothing is sent anywhere: no fonts, scripts or counters from elsewhere.',
      dropHint: 'Drop the file to load it',
      loading: 'Starting…', converting: 'Converting…',
      time: (caption) => `Time: ${caption}`,
      size: (bytes, lines) => `${formatBytes(bytes)}, ${lines.toLocaleString('en')} lines`,
      bigText: 'Too big to edit here: shown read only, converted byte for byte. Clear it to type.',
      fileName: (name) => `File: ${name}`,
      problems: (count) => (count === 1 ? '1 problem' : `${count} problems`),
      noWorker: 'The converter could not start in this browser: ',
      noMemory: 'The browser has not enough memory for this text; nothing was converted.',
      // The app layer's words (the worker's, in the page's language), then what keeps the
      // character.
      unmapped: (unmapped) => `${unmapped.message} Choose UTF-8 under "Shown as" to keep it.`,
      readError: (name) => `Cannot open file ${name}.`,
    },
    ru: {
      tagline: 'Конвертер карт MTA ⇄ SAMP. Конвертирует прямо в браузере: карта не покидает компьютер.',
      input: 'Исходный текст', output: 'Результат', open: 'Открыть файл…', clear: 'Очистить',
      encoding: 'Кодировка', inputHint: 'Вставьте сюда карту или скрипт или перетащите файл на страницу.',
      sampForm: 'Форма SAMP', streamer: '(стример)', mapForm: 'Форма карты',
      mapFormNote: 'MTAtoSAMP определяет его сам; SAMPtoMTA пишет выбранный.',
      comments: 'Комментарии', commentNames: 'Комментировать имена объектов',
      editorOptions: 'Карты MTA:SA в SAMP', world: 'Мир', interior: 'Интерьер',
      streamDistance: 'Дальность стриминга', drawDistance: 'Дальность прорисовки', own: 'свой', none: 'нет',
      editorNote: '-1: все миры или интерьеры. Дальности — аргументы CreateDynamicObject.',
      copy: 'Копировать', download: 'Скачать', copied: 'Скопировано в буфер обмена.',
      footer: 'Работает без сети. Ничего никуда не отправляется: ни шрифтов, ни скриптов, ни счётчиков со стороны.',
      dropHint: 'Отпустите файл, чтобы загрузить его',
      loading: 'Запуск…', converting: 'Конвертирую…',
      time: (caption) => `Время: ${caption.replace(' ms', ' мс')}`,
      size: (bytes, lines) => `${formatBytes(bytes)}, строк: ${lines.toLocaleString('ru')}`,
      bigText: 'Слишком большой текст для правки: показан только для чтения, конвертируется байт в байт. Очистите, чтобы печатать.',
      fileName: (name) => `Файл: ${name}`,
      problems: (count) => `Проблем: ${count}`,
      noWorker: 'Конвертер не запустился в этом браузере: ',
      noMemory: 'Браузеру не хватает памяти для этого текста; конвертация не выполнена.',
      unmapped: (unmapped) => `${unmapped.message} Выберите UTF-8 в поле «Кодировка», чтобы сохранить его.`,
      readError: (name) => `Не удалось открыть файл ${name}.`,
    },
  };
  const language = [...(navigator.languages || []), navigator.language || '']
    .find((tag) => tag)?.toLowerCase().startsWith('ru') ? 'ru' : 'en';
  const words = WORDS[language];

  function formatBytes(bytes) {
    const [b, kb, mb] = language === 'ru' ? ['Б', 'КБ', 'МБ'] : ['B', 'KB', 'MB'];
    if (bytes < 1024) return `${bytes} ${b}`;
    if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} ${kb}`;
    return `${(bytes / 1024 / 1024).toFixed(1)} ${mb}`;
  }

  const $ = (id) => document.getElementById(id);

  function applyWords() {
    document.documentElement.lang = language;
    for (const element of document.querySelectorAll('[data-text]')) {
      element.textContent = words[element.dataset.text];
    }
    for (const element of document.querySelectorAll('[data-placeholder]')) {
      element.placeholder = words[element.dataset.placeholder];
    }
  }

  // ---- Bytes and the characters that show them ----

  // The app layer's rule, which the worker applies: a text that is valid UTF-8 and holds a
  // multi-byte sequence, or begins with a UTF-8 byte order mark, is shown as UTF-8; every other
  // one as code page 1251, one character a byte (0x98, which the code page leaves out, as
  // U+0098). The browser's decoders show the bytes; the page's tests check their table against
  // the app layer's.
  const cp1251Decoder = new TextDecoder('windows-1251');
  const utf8Decoder = new TextDecoder('utf-8', {ignoreBOM: true});
  const cp1251Characters = cp1251Decoder.decode(Uint8Array.from({length: 256}, (_, i) => i));

  function decode(bytes, utf8) {
    return (utf8 ? utf8Decoder : cp1251Decoder).decode(bytes);
  }

  // The bytes that a run takes of a text typed or pasted into the input box, by the app layer's
  // rule (the worker's): in the encoding shown, but an editor map in UTF-8 unless its
  // declaration names another encoding, the line breaks CR LF; or, as `unmapped`, the first
  // character that code page 1251 has no byte for.
  async function encode(text, utf8) {
    const reply = await ask({type: 'encode', text, shownUtf8: utf8, language});
    if (reply.status === 0) return {bytes: new Uint8Array(reply.bytes)};
    if (reply.status === 4) return {unmapped: {message: reply.message, code: reply.code, line: reply.line}};
    return {noMemory: true};
  }

  // ---- The view of a big text: only the lines in sight are laid out ----

  // The most bytes a box takes as text to edit; a bigger one goes to the big view.
  const MOST_EDITABLE = 2 * 1024 * 1024;
  // The most characters of a line that the big view lays out.
  const MOST_SHOWN_PER_LINE = 4000;
  // The tallest that a browser lets an element be, with room to spare: beyond it, the scroll
  // position stands for a line by proportion.
  const TALLEST = 8000000;

  class BigView {
    constructor(element) {
      this.element = element;
      this.spacer = document.createElement('div');
      this.spacer.className = 'spacer';
      this.lines = document.createElement('div');
      this.lines.className = 'lines';
      element.append(this.spacer, this.lines);
      this.bytes = new Uint8Array(0);
      this.starts = new Uint32Array([0]);
      this.utf8 = false;
      element.addEventListener('scroll', () => this.render());
      new ResizeObserver(() => this.render()).observe(element);
    }

    show(bytes, starts, utf8) {
      this.bytes = bytes;
      this.starts = starts;
      this.utf8 = utf8;
      this.lineHeight = parseFloat(getComputedStyle(this.element).lineHeight) || 18;
      // A text that ends in a line break has no line after it.
      this.count = starts.length - (starts.length > 1 && starts[starts.length - 1] === bytes.length ? 1 : 0);
      this.height = Math.min(this.count * this.lineHeight, TALLEST);
      this.spacer.style.height = `${this.height}px`;
      this.element.scrollTop = 0;
      this.render();
    }

    lineText(index) {
      const start = this.starts[index];
      let end = index + 1 < this.starts.length ? this.starts[index + 1] : this.bytes.length;
      if (end > start && this.bytes[end - 1] === 10) --end;
      if (end > start && this.bytes[end - 1] === 13) --end;
      const cut = end - start > MOST_SHOWN_PER_LINE;
      const shown = decode(this.bytes.subarray(start, cut ? start + MOST_SHOWN_PER_LINE : end), this.utf8);
      return {shown, cut: cut ? end - start - MOST_SHOWN_PER_LINE : 0};
    }

    render() {
      if (this.element.hidden || !this.count) {
        this.lines.replaceChildren();
        return;
      }
      const view = this.element.clientHeight;
      const inSight = Math.ceil(view / this.lineHeight) + 1;
      const scroll = this.element.scrollTop;
      let first;
      let top;
      if (this.count * this.lineHeight <= TALLEST) {
        first = Math.floor(scroll / this.lineHeight);
        top = first * this.lineHeight;
      } else {
        const room = Math.max(this.height - view, 1);
        first = Math.round(Math.min(scroll / room, 1) * Math.max(this.count - inSight + 1, 0));
        top = scroll;
      }
      const rows = [];
      for (let k = first; k < Math.min(first + inSight, this.count); ++k) {
        const row = document.createElement('div');
        row.className = 'line';
        const number = document.createElement('span');
        number.className = 'number';
        number.textContent = String(k + 1);
        const text = document.createElement('span');
        const {shown, cut} = this.lineText(k);
        text.textContent = shown;
        row.append(number, text);
        if (cut) {
          const more = document.createElement('span');
          more.className = 'cut';
          more.textContent = ` … (+${formatBytes(cut)})`;
          row.append(more);
        }
        rows.push(row);
      }
      this.lines.style.top = `${top}px`;
      this.lines.replaceChildren(...rows);
    }
  }

  // ---- The worker ----

  let worker = null;
  let nextId = 1;
  const waiting = new Map();

  function startWorker() {
    const source = document.getElementById('zerft-worker');
    if (source) {
      // The page of one file: the worker's script, WebAssembly included, comes with the page.
      const url = URL.createObjectURL(new Blob([source.textContent], {type: 'text/javascript'}));
      worker = new Worker(url);
    } else {
      worker = new Worker('worker.js');
    }
    worker.onmessage = (event) => {
      const message = event.data;
      if (message.type === 'ready') {
        state.ready = true;
        setBusy(false);
        $('time').textContent = '';
        document.body.dataset.ready = 'true';
        // The worker warms its conversions up while the page waits for its user (a page opened
        // as zerft.html#no-warm-up, for the benchmark's cold runs, leaves it out).
        if (location.hash !== '#no-warm-up') {
          ask({type: 'warm-up'}).then((reply) => {
            document.body.dataset.warmedUp = reply.ms.toFixed(0);
          }, () => {});  // without it, the first run is only slower
        }
        return;
      }
      if (message.type === 'progress') {
        if (message.id === state.runId) $('progress').value = message.percent;
        return;
      }
      const pending = waiting.get(message.id);
      if (message.type === 'failed' && !pending) {
        showMessage(words.noWorker + message.error);
        return;
      }
      if (!pending) return;
      waiting.delete(message.id);
      if (message.type === 'failed') pending.reject(new Error(message.error));
      else pending.resolve(message);
    };
    worker.onerror = (event) => showMessage(words.noWorker + (event.message || 'error'));
  }

  function ask(message, transfer = []) {
    const id = nextId++;
    message.id = id;
    return new Promise((resolve, reject) => {
      waiting.set(id, {resolve, reject});
      worker.postMessage(message, transfer);
    });
  }

  // ---- The boxes ----

  const state = {
    ready: false,
    busy: false,
    runId: 0,
    // The input: its bytes while it is as it was loaded or pasted, the encoding it is shown in,
    // whether it was typed in since, its file's name.
    input: {bytes: new Uint8Array(0), utf8: false, edited: false, big: false, name: ''},
    output: {bytes: new Uint8Array(0), utf8: false, name: ''},
  };

  let inputView;
  let outputView;

  function setStatus(id, text) {
    $(id).textContent = text;
  }

  function showMessage(text, info = false) {
    const box = $('message');
    box.hidden = !text;
    box.textContent = text || '';
    box.classList.toggle('info', info);
  }

  // Shows `bytes` in the input box, as a file loaded or a big text pasted.
  async function setInput(bytes, name) {
    const inspected = await ask({type: 'inspect', bytes: bytes.buffer}, [bytes.buffer]);
    bytes = new Uint8Array(inspected.bytes);
    const starts = new Uint32Array(inspected.lineStarts);
    const input = state.input;
    input.bytes = bytes;
    input.utf8 = inspected.utf8;
    input.edited = false;
    input.name = name;
    input.big = bytes.length > MOST_EDITABLE;
    $('input-encoding').value = input.utf8 ? 'utf8' : 'cp1251';
    const area = $('input');
    area.hidden = input.big;
    $('input-view').hidden = !input.big;
    if (input.big) {
      area.value = '';
      inputView.show(bytes, starts, input.utf8);
    } else {
      area.value = decode(bytes, input.utf8);
    }
    const lines = starts.length - (starts.length > 1 && starts[starts.length - 1] === bytes.length ? 1 : 0);
    setStatus('input-status', [name ? words.fileName(name) : '', words.size(bytes.length, bytes.length ? lines : 0),
                               input.big ? words.bigText : ''].filter(Boolean).join(' · '));
    document.body.dataset.loads = String(Number(document.body.dataset.loads || 0) + 1);
  }

  function clearInput() {
    const input = state.input;
    input.bytes = new Uint8Array(0);
    input.edited = false;
    input.big = false;
    input.name = '';
    $('input').hidden = false;
    $('input').value = '';
    $('input-view').hidden = true;
    setStatus('input-status', '');
  }

  // The input's bytes as a run takes them: as loaded while unedited, else the box's text by the
  // rule of edited text.
  async function inputBytes() {
    const input = state.input;
    if (!input.edited || input.big) return {bytes: input.bytes};
    return encode($('input').value, $('input-encoding').value === 'utf8');
  }

  // The message of a text that cannot become bytes, or of a run that did not start.
  function showNotTaken(taken) {
    showMessage(taken.unmapped ? words.unmapped(taken.unmapped) : words.noMemory);
  }

  async function loadFile(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch {
      showMessage(words.readError(file.name));
      return;
    }
    showMessage('');
    await setInput(bytes, file.name);
  }

  function showOutput(bytes, starts, utf8) {
    const output = state.output;
    output.bytes = bytes;
    output.utf8 = utf8;
    const big = bytes.length > MOST_EDITABLE;
    $('output').hidden = big;
    $('output-view').hidden = !big;
    if (big) {
      $('output').value = '';
      outputView.show(bytes, starts, utf8);
    } else {
      $('output').value = decode(bytes, utf8);
    }
    const lines = starts.length - (starts.length > 1 && starts[starts.length - 1] === bytes.length ? 1 : 0);
    setStatus('output-status', bytes.length ? words.size(bytes.length, lines) : '');
    $('copy').disabled = bytes.length === 0;
    $('download').disabled = bytes.length === 0;
  }

  // The download's name follows the input's: its name without the extension, then ".pwn" for a
  // script and ".map" for a map.
  function outputName(toSamp) {
    const name = state.input.name || 'zerft';
    const dot = name.lastIndexOf('.');
    return `${dot > 0 ? name.slice(0, dot) : name}.${toSamp ? 'pwn' : 'map'}`;
  }

  // The problems as the worker shows them, one a line, and how many there were in all.
  function showProblems(shown, count) {
    const lines = shown ? shown.replace(/\n$/, '').split('\n') : [];
    const box = $('problems-box');
    box.hidden = lines.length === 0;
    $('problems-title').textContent = words.problems(count);
    $('problems').replaceChildren(...lines.map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
  }

  // ---- A run ----

  function request(toSamp) {
    const checked = (name) => Number(document.querySelector(`input[name="${name}"]:checked`).value);
    return {
      toSamp,
      editorMap: checked('map') === 1,
      format: checked('format'),
      comments: $('comments').checked,
      world: $('world').value.trim(),
      interior: $('interior').value.trim(),
      streamDistance: $('stream-distance').value.trim(),
      drawDistance: $('draw-distance').value.trim(),
    };
  }

  const LOCKED = ['to-samp', 'to-mta', 'open', 'clear', 'input-encoding'];

  function setBusy(busy) {
    state.busy = busy;
    for (const id of LOCKED) $(id).disabled = busy || !state.ready;
    for (const input of document.querySelectorAll('.options input')) input.disabled = busy;
    document.body.dataset.busy = busy ? 'true' : 'false';
  }

  // The words of a result's message: the app layer's, which the worker gives in the page's
  // language.
  function messageOf(result) {
    return result.status === 3 ? words.noMemory : result.messageShown;
  }

  async function run(toSamp) {
    if (state.busy || !state.ready) return;
    setBusy(true);
    const sent = request(toSamp);
    let result;
    try {
      const taken = await inputBytes();
      if (!taken.bytes) {
        showNotTaken(taken);
        setBusy(false);
        return;
      }
      showMessage('');
      $('progress').value = 0;
      $('time').textContent = words.converting;
      state.runId = nextId;  // the id of the request that follows
      const copy = taken.bytes.slice();
      result = await ask({type: 'convert', bytes: copy.buffer, request: sent, language}, [copy.buffer]);
    } catch (error) {
      showMessage(words.noWorker + error.message);
      setBusy(false);
      return;
    }
    state.last = {status: result.status, refusal: result.refusal, refusalOption: result.refusalOption,
                  message: new Uint8Array(result.message), problems: new Uint8Array(result.problems),
                  problemCount: result.problemCount};
    $('progress').value = result.status === 2 ? 0 : 100;
    $('time').textContent = result.caption ? words.time(result.caption) : '';
    showMessage(messageOf(result));
    if (result.status === 2 || result.status === 3) {
      showOutput(new Uint8Array(0), new Uint32Array([0]), false);
    } else {
      if (toSamp) {
        document.querySelector(`input[name="map"][value="${result.mapForm}"]`).checked = true;
      }
      state.output.name = outputName(toSamp);
      $('output-name').textContent = state.output.name;
      showOutput(new Uint8Array(result.output), new Uint32Array(result.lineStarts), result.utf8);
    }
    showProblems(result.problemsShown, result.problemCount);
    setBusy(false);
    document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
  }

  // ---- Copy and download ----

  async function copyOutput() {
    const output = state.output;
    const text = decode(output.bytes, output.utf8);
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // Without the clipboard's interface (an older browser): through a selection.
      const area = document.createElement('textarea');
      area.value = text;
      document.body.append(area);
      area.select();
      document.execCommand('copy');
      area.remove();
    }
    setStatus('output-status', words.copied);
  }

  function downloadOutput() {
    const url = URL.createObjectURL(new Blob([state.output.bytes], {type: 'application/octet-stream'}));
    const link = document.createElement('a');
    link.href = url;
    link.download = state.output.name || 'zerft.txt';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // ---- Pasting, dropping, typing ----

  function onPaste(event) {
    const text = event.clipboardData && event.clipboardData.getData('text/plain');
    if (typeof text !== 'string') return;
    event.preventDefault();
    const area = $('input');
    const whole = area.value.slice(0, area.selectionStart) + text + area.value.slice(area.selectionEnd);
    if (whole.length > MOST_EDITABLE) {
      // Too big to edit: it becomes the input's bytes, by the rule of edited text.
      encode(whole, $('input-encoding').value === 'utf8').then((taken) => {
        if (taken.bytes) setInput(taken.bytes, '');
        else showNotTaken(taken);
      }, (error) => showMessage(words.noWorker + error.message));
      return;
    }
    area.setRangeText(text, area.selectionStart, area.selectionEnd, 'end');
    state.input.edited = true;
  }

  function hasFiles(event) {
    return event.dataTransfer && [...event.dataTransfer.types].includes('Files');
  }

  function setUpDropping() {
    let depth = 0;
    const hint = $('drop-hint');
    document.addEventListener('dragenter', (event) => {
      if (!hasFiles(event)) return;
      ++depth;
      hint.hidden = false;
    });
    document.addEventListener('dragleave', (event) => {
      if (!hasFiles(event)) return;
      depth = Math.max(depth - 1, 0);
      if (depth === 0) hint.hidden = true;
    });
    document.addEventListener('dragover', (event) => {
      if (hasFiles(event)) event.preventDefault();
    });
    document.addEventListener('drop', (event) => {
      depth = 0;
      hint.hidden = true;
      if (!hasFiles(event)) return;  // text dropped on a box goes in as a browser puts it
      event.preventDefault();
      const file = event.dataTransfer.files[0];
      if (file && !state.busy) loadFile(file);
    });
  }

  // ---- Start ----

  function start() {
    applyWords();
    inputView = new BigView($('input-view'));
    outputView = new BigView($('output-view'));
    setBusy(true);
    $('time').textContent = words.loading;
    $('to-samp').addEventListener('click', () => run(true));
    $('to-mta').addEventListener('click', () => run(false));
    $('open').addEventListener('click', () => $('file').click());
    $('file').addEventListener('change', () => {
      const file = $('file').files[0];
      if (file) loadFile(file);
      $('file').value = '';
    });
    $('clear').addEventListener('click', clearInput);
    $('input').addEventListener('input', () => {
      state.input.edited = true;
    });
    $('input').addEventListener('paste', onPaste);
    $('input-encoding').addEventListener('change', () => {
      const input = state.input;
      const utf8 = $('input-encoding').value === 'utf8';
      if (!input.edited && input.bytes.length) {
        // The same bytes shown the other way: the input stays byte for byte.
        input.utf8 = utf8;
        if (input.big) {
          inputView.show(input.bytes, inputView.starts, utf8);
        } else {
          $('input').value = decode(input.bytes, utf8);
        }
      }
    });
    $('copy').addEventListener('click', copyOutput);
    $('download').addEventListener('click', downloadOutput);
    setUpDropping();
    startWorker();
  }

  // What the page's tests read: the bytes of the output and of the input as a run takes them,
  // and the worker's own table of code page 1251.
  window.zerftPage = {
    outputBytes: () => state.output.bytes,
    inputBytes: () => inputBytes().then((taken) => taken.bytes || null),
    outputName: () => state.output.name,
    lastResult: () => state.last,
    workerTable: () => ask({type: 'table'}).then((reply) => reply.characters),
    pageTable: () => [...cp1251Characters].map((ch) => ch.codePointAt(0)),
    // The benchmark's: the input's conversion `times` times in the worker, each run's ms.
    bench: (request, times) => {
      const copy = state.input.bytes.slice();
      return ask({type: 'bench', bytes: copy.buffer, request, times}, [copy.buffer]).then((reply) => reply.ms);
    },
  };

  start();
})();
