// The page's WebAssembly build in node on the inputs that web_bench wrote: for each, its
// megabytes, the first run's milliseconds, the best of the next RUNS (5) and its MB/s, by the
// clock and by CPU time.
//   node --no-experimental-fetch bench/web_bench.js MODULE_DIR INPUT_DIR [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');

// As bench/web_bench.cpp has them.
const ROWS = [
  ['race.map', 'race map -> SAMP (CreateObject)', 1, 0, 0],
  ['race.pwn', 'SAMP -> race map', 0, 0, 0],
  ['editor.map', 'editor map -> SAMP (dynamic)', 1, 0, 2],
  ['editor.pwn', 'SAMP -> editor map', 0, 1, 0],
];

// One run: the milliseconds through the call, and of the process's CPU time (node's own threads
// included, which a machine shared with other work disturbs less).
function convert(core, bytes, [, , toSamp, editorMap, format]) {
  core.HEAPU8.set(bytes, core._zerft_input(bytes.length) >>> 0);
  const cpu = process.cpuUsage();
  const started = performance.now();
  core.ccall('zerft_convert', 'number',
             ['number', 'number', 'number', 'number', 'string', 'string', 'string', 'string'],
             [toSamp, editorMap, format, 1, '', '', '', '']);
  const ms = performance.now() - started;
  const used = process.cpuUsage(cpu);
  core._zerft_release();
  return {ms, cpu: (used.user + used.system) / 1000};
}

(async () => {
  const [moduleDir, inputDir] = process.argv.slice(2);
  const createZerftCore = require(path.resolve(moduleDir, 'zerft-core.js'));
  const core = await createZerftCore({wasmBinary: fs.readFileSync(path.join(moduleDir, 'zerft-core.wasm'))});
  const pad = (text, width) => String(text).padStart(width);
  const runs = Number(process.argv[4] || 5);
  console.log(`${'node ' + process.version}`.padEnd(34), pad('input MB', 9), pad('first ms', 10),
              pad('best ms', 10), pad('MB/s', 9), pad('best CPU ms', 12), pad('CPU MB/s', 9));
  for (const row of ROWS) {
    const bytes = fs.readFileSync(path.join(inputDir, row[0]));
    const first = convert(core, bytes, row);
    let best = Infinity;
    let bestCpu = Infinity;
    for (let k = 0; k < runs; ++k) {
      const run = convert(core, bytes, row);
      best = Math.min(best, run.ms);
      bestCpu = Math.min(bestCpu, run.cpu);
    }
    const size = bytes.length / 1e6;
    console.log(row[1].padEnd(34), pad(size.toFixed(1), 9), pad(first.ms.toFixed(1), 10),
                pad(best.toFixed(1), 10), pad((size / (best / 1000)).toFixed(0), 9),
                pad(bestCpu.toFixed(1), 12), pad((size / (bestCpu / 1000)).toFixed(0), 9));
  }
})();
