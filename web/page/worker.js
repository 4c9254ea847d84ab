// The page's worker: the core and the app layer in WebAssembly (zerft-core.js, built from
// web/page_core.cpp over them) run every conversion here, so that the page never waits for one. In the page of one file
// the WebAssembly comes with this script as ZERFT_WASM (base64); hosted, it is fetched beside it.
/* global createZerftCore, ZERFT_WASM */
'use strict';

if (typeof createZerftCore === 'undefined') importScripts('zerft-core.js');

// The statuses and the texts of a result, as web/page_core.h numbers them.
const NO_MEMORY = 3;
const UNMAPPED = 4;
const OUTPUT = 0;
const MESSAGE = 1;
const PROBLEMS = 2;
const CAPTION = 3;
const MESSAGE_SHOWN = 4;
const PROBLEMS_SHOWN = 5;
const INPUT = 6;

function base64Bytes(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

let runId = 0;
let warmingUp = false;  // a run of the warm-up, whose progress the page does not see
// The progress goes to the page at most once a frame or so: a small text's run passes every
// percent within a millisecond, and a message for each would keep the page busy for nothing.
const PROGRESS_EVERY_MS = 15;
let progressPosted = 0;
const core = createZerftCore(typeof ZERFT_WASM === 'string' ? {wasmBinary: base64Bytes(ZERFT_WASM)} : {})
  .then((module) => {
    module.onProgress = (percent) => {
      if (warmingUp) return;
      const now = performance.now();
      if (now - progressPosted < PROGRESS_EVERY_MS) return;
      progressPosted = now;
      postMessage({type: 'progress', id: runId, percent});
    };
    return module;
  });

// Where each line of `bytes` starts: after each LF, the first at 0.
function lineStarts(bytes) {
  let count = 1;
  for (let i = 0; i < bytes.length; ++i) if (bytes[i] === 10) ++count;
  const starts = new Uint32Array(count);
  let k = 1;
  for (let i = 0; i < bytes.length; ++i) if (bytes[i] === 10) starts[k++] = i + 1;
  return starts;
}

// Copies `bytes` into the module's memory as the next input; false when it has no room.
function putInput(module, bytes) {
  const at = module._zerft_input(bytes.length) >>> 0;
  if (at === 0 && bytes.length > 0) return false;
  module.HEAPU8.set(bytes, at);
  return true;
}

function text(module, which) {
  const at = module._zerft_text(which) >>> 0;
  const size = module._zerft_text_size(which) >>> 0;
  return module.HEAPU8.slice(at, at + size);
}

const utf8Decoder = new TextDecoder();

// The language of the messages of the runs that follow, the page's: 'ru' the app layer's Russian,
// else English.
function setLanguage(module, language) {
  module._zerft_set_language(language === 'ru' ? 1 : 0);
}

function shownText(module, which) {
  return utf8Decoder.decode(text(module, which));
}

// How the page shows a text loaded into the input box, and where its lines start.
async function inspect(message) {
  const module = await core;
  const bytes = new Uint8Array(message.bytes);
  const utf8 = putInput(module, bytes) && module._zerft_input_shown_as_utf8() === 1;
  module._zerft_release();
  const starts = lineStarts(bytes);
  postMessage({type: 'inspected', id: message.id, bytes: bytes.buffer, utf8, lineStarts: starts.buffer},
              [bytes.buffer, starts.buffer]);
}

// The bytes that a run takes of a text typed into the input box (its UTF-8, which the box shows
// as UTF-8 or as code page 1251), by the app layer's rule of edited text; or the character that
// has no byte, with the message that names it.
async function encode(message) {
  const module = await core;
  setLanguage(module, message.language);
  const utf8 = new TextEncoder().encode(message.text);
  let status = NO_MEMORY;
  if (putInput(module, utf8)) status = module._zerft_edited_bytes(message.shownUtf8 ? 1 : 0);
  const reply = {type: 'encoded', id: message.id, status};
  if (status === 0) {
    reply.bytes = text(module, INPUT).buffer;
  } else if (status === UNMAPPED) {
    reply.message = shownText(module, MESSAGE_SHOWN);
    reply.code = module._zerft_unmapped_code();
    reply.line = module._zerft_unmapped_line();
  }
  module._zerft_release();
  postMessage(reply, reply.bytes ? [reply.bytes] : []);
}

async function convert(message) {
  const module = await core;
  setLanguage(module, message.language);
  runId = message.id;
  progressPosted = performance.now();
  const r = message.request;
  const bytes = new Uint8Array(message.bytes);
  const started = performance.now();
  let status = NO_MEMORY;  // unless the run starts
  if (putInput(module, bytes)) {
    status = module.ccall('zerft_convert', 'number',
                          ['number', 'number', 'number', 'number', 'string', 'string', 'string', 'string'],
                          [r.toSamp ? 1 : 0, r.editorMap ? 1 : 0, r.format, r.comments ? 1 : 0,
                           r.world, r.interior, r.streamDistance, r.drawDistance]);
  }
  const seconds = (performance.now() - started) / 1000;
  const output = status === NO_MEMORY ? new Uint8Array(0) : text(module, OUTPUT);
  // How the output is shown, and where its lines start, are worked out here too.
  const starts = lineStarts(output);
  const result = {
    type: 'converted',
    id: message.id,
    status,
    refusal: module._zerft_refusal(),
    refusalOption: module._zerft_refusal_option(),
    mapForm: module._zerft_map_form(),
    output: output.buffer,
    utf8: module._zerft_text_shown_as_utf8(OUTPUT) === 1,
    lineStarts: starts.buffer,
    message: text(module, MESSAGE).buffer,
    problems: text(module, PROBLEMS).buffer,
    messageShown: shownText(module, MESSAGE_SHOWN),
    problemsShown: shownText(module, PROBLEMS_SHOWN),
    problemCount: module._zerft_problem_count(),
    caption: shownText(module, CAPTION),
    seconds,
  };
  module._zerft_release();
  postMessage(result, [result.output, result.message, result.problems, result.lineStarts]);
}

// The benchmark's runs: the conversion of the same bytes `times` times, each one's milliseconds.
async function bench(message) {
  const module = await core;
  const r = message.request;
  const bytes = new Uint8Array(message.bytes);
  const ms = [];
  for (let k = 0; k < message.times; ++k) {
    if (!putInput(module, bytes)) break;
    const started = performance.now();
    module.ccall('zerft_convert', 'number',
                 ['number', 'number', 'number', 'number', 'string', 'string', 'string', 'string'],
                 [r.toSamp ? 1 : 0, r.editorMap ? 1 : 0, r.format, r.comments ? 1 : 0, '', '', '', '']);
    ms.push(performance.now() - started);
    module._zerft_release();
  }
  postMessage({type: 'benched', id: message.id, ms});
}

// ---- The warm-up ----
//
// A fresh module's first conversion runs in code that the browser has only just compiled, in its
// baseline tier, and takes two to three times as long as the next one. While the page waits for
// its user, the worker runs each of the page's conversions a few times on small texts of its own,
// so that their code is compiled, and what runs hot optimized, before the first real one. Each run
// is a step of its own, so that a request of the page waits for one step at most.

// A race map of `objects` objects, and an editor map of as many elements as the editor saves
// them: objects, and among them removed buildings, vehicles and a marker now and then.
function warmUpMaps(objects) {
  let seed = 1;
  const random = () => (seed = (seed * 48271) % 2147483647) / 2147483647;
  const number = (range, digits) => ((random() * 2 - 1) * range).toFixed(digits);
  const position = () => `posX="${number(3000, 4)}" posY="${number(3000, 4)}" posZ="${number(100, 4)}"`;
  const race = ['<map mod="race" version="1.0">'];
  const editor = ['<map edf:definitions="editor_main">'];
  for (let k = 0; k < objects; ++k) {
    const model = 615 + Math.floor(random() * 18000);
    race.push(`  <object name="object(${k})">`,
              `    <position>${number(3000, 6)} ${number(3000, 6)} ${number(100, 6)}</position>`,
              `    <rotation>${number(3.2, 6)} ${number(3.2, 6)} ${number(3.2, 6)}</rotation>`,
              `    <model>${model}</model>`, '  </object>');
    if (k % 50 === 49) {
      editor.push(`    <marker id="marker (${k})" type="checkpoint" size="4" color="#0000ffff"` +
                  ` interior="0" dimension="0" ${position()}></marker>`);
    } else if (k % 20 === 19) {
      editor.push(`    <vehicle id="vehicle (${k})" paintjob="3" interior="0" alpha="255" dimension="0"` +
                  ` model="${400 + (k % 200)}" plate="ZERFT 01" frozen="false" sirens="false"` +
                  ` upgrades="" color="${k % 127},${k % 64},0,0" ${position()} rotX="0" rotY="0"` +
                  ` rotZ="${number(180, 3)}"></vehicle>`);
    } else if (k % 12 === 11) {
      editor.push(`    <removeWorldObject id="removeWorldObject (${k})" radius="${number(50, 6)}"` +
                  ` interior="0" model="${model}" lodModel="0" ${position()} rotX="0" rotY="0"` +
                  ` rotZ="0"></removeWorldObject>`);
    } else {
      editor.push(`    <object id="object (${k})" breakable="true" interior="0" collisions="true"` +
                  ` alpha="255" doublesided="false" model="${model}" scale="1" dimension="0"` +
                  ` ${position()} rotX="${number(180, 3)}" rotY="${number(180, 3)}"` +
                  ` rotZ="${number(180, 3)}"></object>`);
    }
  }
  race.push('</map>', '');
  editor.push('</map>', '');
  const encoder = new TextEncoder();
  return {race: encoder.encode(race.join('\r\n')), editor: encoder.encode(editor.join('\r\n'))};
}

// The runs of a round: the map named, or the output of an earlier run of the round by its
// index, then MTAtoSAMP (1) or SAMPtoMTA, the map form SAMPtoMTA writes and the SAMP form.
const WARM_UP_RUNS = [
  ['race', 1, 0, 0], [0, 0, 0, 0],  // a race map into CreateObject calls, and back
  ['race', 1, 0, 1], [2, 0, 0, 1],  // into xObjects rows, and back
  ['editor', 1, 0, 0], [4, 0, 1, 0],  // an editor map into CreateObject calls, and back
  ['editor', 1, 0, 2], [6, 0, 1, 0],  // into streamer calls, and back
];
const WARM_UP_OBJECTS = 1000;
const WARM_UP_ROUNDS = 2;

async function warmUp(message) {
  const module = await core;
  const started = performance.now();
  const maps = warmUpMaps(WARM_UP_OBJECTS);
  for (let round = 0; round < WARM_UP_ROUNDS; ++round) {
    const outputs = [];
    for (const [input, toSamp, editorMap, format] of WARM_UP_RUNS) {
      await new Promise((resolve) => setTimeout(resolve, 0));  // the page's requests first
      const bytes = typeof input === 'string' ? maps[input] : outputs[input];
      warmingUp = true;
      try {
        if (putInput(module, bytes)) {
          module.ccall('zerft_convert', 'number',
                       ['number', 'number', 'number', 'number', 'string', 'string', 'string', 'string'],
                       [toSamp, editorMap, format, 1, '', '', '', '']);
        }
        outputs.push(text(module, OUTPUT));
      } finally {
        warmingUp = false;
        module._zerft_release();
      }
    }
  }
  postMessage({type: 'warmed-up', id: message.id, ms: performance.now() - started});
}

async function table(message) {
  const module = await core;
  const characters = [];
  for (let byte = 0; byte < 256; ++byte) characters.push(module._zerft_cp1251_character(byte));
  postMessage({type: 'table', id: message.id, characters});
}

onmessage = (event) => {
  const message = event.data;
  const handlers = {convert, encode, inspect, table, bench, 'warm-up': warmUp};
  const handler = handlers[message.type];
  if (!handler) return;
  handler(message).catch((error) => postMessage({type: 'failed', id: message.id, error: String(error)}));
};

core.then(() => postMessage({type: 'ready'}),
          (error) => postMessage({type: 'failed', id: 0, error: String(error)}));
