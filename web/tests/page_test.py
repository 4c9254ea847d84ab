#!/usr/bin/python3
"""The page's tests, in headless Chromium driven by Debian's python3-selenium.

    web/tests/page_test.py BUILD_WEB ZERFT_CONVERT [--screenshot PNG] [unittest options]

BUILD_WEB is the folder that scripts/build-web fills (zerft.html and page/); ZERFT_CONVERT the
native command line that every conversion is compared with, byte for byte. The page is loaded
from a file (zerft.html) and over a loopback server (page/); texts go in by the file dialog, by
a drop and by a paste; every kept fuzz input is converted in every form and option set. With
--screenshot, the page is photographed for the README instead (web/screenshot.map converted).
"""
import base64
import concurrent.futures
import hashlib
import http.server
import json
import os
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPORA = [ROOT / "fuzz" / "corpus", ROOT / "fuzz" / "regressions"]
BUILD_WEB = None
ZERFT_CONVERT = None
SCREENSHOT = None

# ---- The browser ----


def chromium(language="en", downloads=None):
    """A fresh headless Chromium that resolves no name but the loopback's, so that nothing leaves
    the machine, and keeps a log of its network (net.json in its profile)."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="zerft-chromium-")
    for argument in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-dev-shm-usage", "--window-size=1280,900",
                     f"--lang={language}", f"--user-data-dir={profile}",
                     "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
                     f"--log-net-log={profile}/net.json"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox does not run as root
    prefs = {"intl.accept_languages": language}
    if downloads:
        prefs.update({"download.default_directory": str(downloads),
                      "download.prompt_for_download": False})
    options.add_experimental_option("prefs", prefs)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(120)
    driver.zerft_profile = profile
    return driver


def close(driver):
    """Ends the browser; the URLs that its pages and their workers asked for, in order (not the
    browser's own requests, nor the navigations the test makes)."""
    driver.quit()
    log = json.loads((pathlib.Path(driver.zerft_profile) / "net.json").read_text())
    start_job = log["constants"]["logEventTypes"]["URL_REQUEST_START_JOB"]
    urls = []
    for event in log["events"]:
        params = event.get("params", {})
        # A page's requests carry its origin as their initiator, a worker's too.
        if event["type"] == start_job and params.get("initiator") not in (None, "not an origin"):
            urls.append(params["url"])
    shutil.rmtree(driver.zerft_profile, ignore_errors=True)
    return urls


def console_errors(driver):
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def wait_for(driver, script, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.02)
    raise AssertionError(f"waited {seconds} s for: {script}")


def open_page(driver, url):
    driver.get(url)
    wait_for(driver, "return document.body.dataset.ready === 'true'")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    served = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        QuietHandler.served.append(self.path)
        super().do_GET()


def serve(folder):
    """A loopback server of `folder`, on a free port; its URL."""
    handler = lambda *args: QuietHandler(*args, directory=str(folder))  # noqa: E731
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


# ---- The page driven as a user drives it, and what it gives ----

# In the page: sets the options of a run through its controls, presses the button, waits for the
# run to end, and hands back what a test compares: the output's bytes, the status, the message
# and the problems (their bytes, base64).
RUN_SCRIPT = r"""
const [sets, done] = [arguments[0], arguments[arguments.length - 1]];
const $ = (id) => document.getElementById(id);
const b64 = (bytes) => {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
};
// The end of a run, as soon as the page counts it (a timer would wait 4 ms a turn at least).
const ranPast = (runs) => new Promise((resolve) => {
  const ran = () => Number(document.body.dataset.runs || 0) > runs;
  if (ran()) return resolve();
  const observer = new MutationObserver(() => {
    if (ran()) {
      observer.disconnect();
      resolve();
    }
  });
  observer.observe(document.body, {attributes: true, attributeFilter: ['data-runs']});
});
const results = [];
(async () => {
  for (const set of sets) {
    document.querySelector(`input[name="format"][value="${set.format}"]`).click();
    if (set.map !== undefined) document.querySelector(`input[name="map"][value="${set.map}"]`).click();
    if ($('comments').checked !== set.comments) $('comments').click();
    for (const [id, value] of [['world', set.world], ['interior', set.interior],
                               ['stream-distance', set.stream], ['draw-distance', set.draw]]) {
      $(id).value = value || '';
    }
    const runs = Number(document.body.dataset.runs || 0);
    $(set.toSamp ? 'to-samp' : 'to-mta').click();
    await ranPast(runs);
    const last = window.zerftPage.lastResult();
    results.push({output: b64(window.zerftPage.outputBytes()), status: last.status,
                  message: b64(last.message), problems: b64(last.problems),
                  refusal: last.refusal});
  }
  done(results);
})();
"""


# In the page: waits until the page has counted more than arguments[0] loads.
LOADED_SCRIPT = r"""
const [loads, done] = [arguments[0], arguments[arguments.length - 1]];
const loaded = () => Number(document.body.dataset.loads || 0) > loads;
if (loaded()) {
  done(true);
} else {
  const observer = new MutationObserver(() => {
    if (loaded()) {
      observer.disconnect();
      done(true);
    }
  });
  observer.observe(document.body, {attributes: true, attributeFilter: ['data-loads']});
}
"""


def load_file(driver, path):
    loads = driver.execute_script("return Number(document.body.dataset.loads || 0)")
    driver.find_element(By.ID, "file").send_keys(str(path))
    driver.execute_async_script(LOADED_SCRIPT, loads)


def run_sets(driver, sets):
    results = driver.execute_async_script(RUN_SCRIPT, sets)
    for result in results:
        for key in ("output", "message", "problems"):
            result[key] = base64.b64decode(result[key])
    return results


def input_bytes(driver):
    """The bytes that a run takes of the input box, as the page's worker makes them; None when
    a character has no byte."""
    text = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "window.zerftPage.inputBytes().then((bytes) => {"
        "  if (!bytes) return done(null);"
        "  let text = '';"
        "  for (let i = 0; i < bytes.length; i += 0x8000)"
        "    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));"
        "  done(btoa(text));"
        "});")
    return None if text is None else base64.b64decode(text)


# ---- The command line it is compared with ----

# The option sets of the page and the arguments that ask zerft-convert the same. The world, the
# interior and the distances meet race maps too, which both refuse.
def option_sets():
    sets = []
    for format_number, name in ((0, "createobject"), (1, "xobjects"), (2, "dynamic")):
        for comments in (True, False):
            base = {"toSamp": True, "format": format_number, "comments": comments}
            args = ["mta2samp", "--format", name] + ([] if comments else ["--no-comments"])
            sets.append((base, args))
            sets.append(({**base, "world": "0", "interior": "-1"},
                         args + ["--world", "0", "--interior", "-1"]))
            if format_number == 2:
                sets.append(({**base, "stream": "300", "draw": "1e2"},
                             args + ["--stream-distance", "300", "--draw-distance", "1e2"]))
    for format_number, name in ((0, "createobject"), (1, "xobjects"), (2, "dynamic")):
        sets.append(({"toSamp": False, "map": 0, "format": format_number, "comments": True},
                     ["samp2mta", "--map", "race", "--format", name]))
        sets.append(({"toSamp": False, "map": 1, "format": format_number, "comments": True},
                     ["samp2mta", "--map", "editor"]))
    return sets


def convert(args, path):
    done = subprocess.run([str(ZERFT_CONVERT), *args, str(path)], capture_output=True)
    return done.returncode, done.stdout, done.stderr


# What a run that found nothing says the text looks like, and what reads it: in zerft-convert's
# words (its commands and options), then in a window's, the page's (its buttons and choices). A
# window finds the map form by itself, so it names nothing to do for an editor map.
NOTHING_FOUND_WORDS = [
    (b"an MTA:SA editor map: use --map editor", b"an MTA:SA editor map"),
    (b"a SAMP script: use samp2mta", b"a SAMP script: press SAMPtoMTA"),
    (b"a map: use mta2samp", b"a map: press MTAtoSAMP"),
    (b"xObjects rows: use --format xobjects", b"xObjects rows: choose xObjects"),
    (b"CreateObject calls: use --format createobject", b"CreateObject calls: choose CreateObject"),
    (b"streamer objects, vehicles, removed buildings, pickups, actors or player classes: "
     b"use --map editor",
     b"streamer objects, vehicles, removed buildings, pickups, actors or player classes: "
     b"choose MTA:SA"),
    (b"a race 1.0 map: use --map race", b"a race 1.0 map: choose race 1.0"),
]


def in_window_words(errors):
    """zerft-convert's standard error with its line of a run that found nothing in the page's
    words; the other lines as they are."""
    lines = errors.split(b"\n")
    for k, line in enumerate(lines):
        if line.startswith((b"no race map objects found; ", b"no SAMP objects found; ",
                            b"no editor map elements found; ", b"no SAMP calls found; ")):
            for cli, window in NOTHING_FOUND_WORDS:
                if line.endswith(b"this looks like " + cli + b"."):
                    lines[k] = line[:-len(cli) - 1] + window + b"."
    return b"\n".join(lines)


def assert_same_as_command_line(test, result, expected, what):
    status, output, errors = expected
    test.assertEqual(result["status"], status, what)
    test.assertEqual(result["output"], output, what)
    if status == 2:
        return  # both refuse; the page words its refusals for its controls
    shown = (result["message"] + b"\n" if result["message"] else b"") + result["problems"]
    test.assertEqual(shown, in_window_words(errors), what)


def race_map(objects, seed=1, names=None):
    """A race map as map makers save it: LF line ends, blanks, names of their own."""
    generator = random.Random(seed)
    names = names or [b"object(%d)" % k for k in range(objects)]
    blocks = [b'<map mod="race" version="1.0">\n']
    for k in range(objects):
        name = names[k % len(names)]
        position = b" ".join(b"%.4f" % generator.uniform(-3000, 3000) for _ in range(3))
        rotation = b" ".join(b"%.6f" % generator.uniform(-3.2, 3.2) for _ in range(3))
        blocks.append(b'  <object name="%s">\n    <position>%s</position>\n    <rotation>%s</rotation>\n'
                      b'    <model>%d</model>\n  </object>\n'
                      % (name, position, rotation, generator.randrange(615, 19000)))
    blocks.append(b"</map>\n")
    return b"".join(blocks)


# ---- The tests ----


EDITOR_MAP = ROOT / "fuzz" / "corpus" / "fuzz_editor_map_to_samp" / "object"
RACE_MAP = ROOT / "fuzz" / "corpus" / "fuzz_map_to_samp" / "one-element"
TO_SAMP = {"toSamp": True, "format": 0, "comments": True}

# The requests that the page refuses, in a window's words: the input, the run, the message.
REFUSALS = [
    (EDITOR_MAP, {**TO_SAMP, "world": "x"}, 'the world needs a whole number of -1 or more, not "x"'),
    (EDITOR_MAP, {**TO_SAMP, "interior": "-2"},
     'the interior needs a whole number of -1 or more, not "-2"'),
    (EDITOR_MAP, {**TO_SAMP, "world": "1.5"},
     'the world needs a whole number of -1 or more, not "1.5"'),
    (EDITOR_MAP, {**TO_SAMP, "stream": "300"}, "the stream distance needs CreateDynamicObject"),
    (EDITOR_MAP, {**TO_SAMP, "format": 1, "draw": "50"},
     "the draw distance needs CreateDynamicObject"),
    (EDITOR_MAP, {**TO_SAMP, "format": 2, "draw": "far"}, 'draw distance "far" is not a number'),
    (RACE_MAP, {**TO_SAMP, "world": "0"}, "the world does not apply to a race map"),
    (RACE_MAP, {**TO_SAMP, "format": 2, "draw": "10"}, "the draw distance does not apply to a race map"),
    (RACE_MAP, {"toSamp": False, "map": 0, "format": 2, "comments": True},
     "A race 1.0 map is made of CreateObject or xObjects text, CreateDynamicObject calls become an "
     "MTA:SA map"),
]

# The same in the page's Russian: the app layer's Russian catalogue, as the window speaks it, and
# the page's own words for a world or interior field.
REFUSALS_RU = [
    'Мир должен быть целым числом от -1 и больше, а не "x"',
    'Интерьер должен быть целым числом от -1 и больше, а не "-2"',
    'Мир должен быть целым числом от -1 и больше, а не "1.5"',
    "Дальность стриминга задается только для CreateDynamicObject",
    "Дальность прорисовки задается только для CreateDynamicObject",
    'Дальность прорисовки "far" — не число',
    "Мир не подходит для карты race",
    "Дальность прорисовки не подходит для карты race",
    "Карта race 1.0 делается из CreateObject или xObjects, а вызовы CreateDynamicObject "
    "становятся картой MTA:SA",
]


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = pathlib.Path(tempfile.mkdtemp(prefix="zerft-page-test-"))
        cls.downloads = cls.scratch / "downloads"
        cls.downloads.mkdir()
        cls.driver = chromium(downloads=cls.downloads)
        cls.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": str(cls.downloads)})
        cls.file_url = (BUILD_WEB / "zerft.html").as_uri()
        open_page(cls.driver, cls.file_url)

    @classmethod
    def tearDownClass(cls):
        close(cls.driver)
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.driver.execute_script("document.getElementById('clear').click()")

    def write(self, name, data):
        path = self.scratch / name
        path.write_bytes(data)
        return path

    def test_every_fuzz_input_in_every_form_as_the_command_line(self):
        inputs = sorted(p for corpus in CORPORA for p in corpus.rglob("*") if p.is_file())
        sets = option_sets()
        with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
            expected = {path: list(pool.map(lambda s, p=path: convert(s[1], p), sets))
                        for path in inputs}
        for path in inputs:
            load_file(self.driver, path)
            results = run_sets(self.driver, [s[0] for s in sets])
            for (page_set, args), result, wanted in zip(sets, results, expected[path]):
                assert_same_as_command_line(self, result, wanted,
                                            f"{path.relative_to(ROOT)}: zerft-convert {' '.join(args)}")
        print(f"\n  {len(inputs)} inputs × {len(sets)} option sets, each as zerft-convert",
              file=sys.stderr)

    def test_a_dropped_file_is_loaded_as_opened(self):
        data = race_map(20, seed=3)
        path = self.write("dropped.map", data)
        loads = self.driver.execute_script("return Number(document.body.dataset.loads || 0)")
        self.driver.execute_script("""
            const bytes = Uint8Array.from(atob(arguments[0]), (c) => c.charCodeAt(0));
            const transfer = new DataTransfer();
            transfer.items.add(new File([bytes], 'dropped.map'));
            for (const type of ['dragenter', 'dragover', 'drop']) {
              document.getElementById('input').dispatchEvent(
                  new DragEvent(type, {bubbles: true, cancelable: true, dataTransfer: transfer}));
            }""", base64.b64encode(data).decode())
        wait_for(self.driver, f"return Number(document.body.dataset.loads || 0) > {loads}")
        self.assertIn("dropped.map", self.driver.find_element(By.ID, "input-status").text)
        result, = run_sets(self.driver, [{"toSamp": True, "format": 1, "comments": True}])
        assert_same_as_command_line(self, result, convert(["mta2samp", "--format", "xobjects"], path),
                                    "dropped race map")
        self.assertEqual(self.driver.execute_script("return window.zerftPage.outputName()"),
                         "dropped.pwn")

    def paste(self, text):
        self.driver.execute_script("""
            const transfer = new DataTransfer();
            transfer.setData('text/plain', arguments[0]);
            document.getElementById('input').dispatchEvent(
                new ClipboardEvent('paste', {bubbles: true, cancelable: true, clipboardData: transfer}));
            """, text)

    def test_pasted_text_is_converted_in_the_encoding_shown(self):
        # A script as map makers paste it: LF line ends, blanks after commas, Cyrillic in a comment.
        text = ("CreateObject(3458, 1.5, -2.25, 10.0, 0.0, 0.0, 90.0); // Мост\n"
                "CreateObject(971,2,3,4,5,6,7);\n")
        self.paste(text)
        sent = text.replace("\n", "\r\n").encode("cp1251")
        self.assertEqual(input_bytes(self.driver), sent)
        path = self.write("pasted.pwn", sent)
        result, = run_sets(self.driver, [{"toSamp": False, "map": 0, "format": 0, "comments": True}])
        assert_same_as_command_line(self, result, convert(["samp2mta", "--map", "race"], path), "paste")
        self.assertEqual(self.driver.execute_script("return window.zerftPage.outputName()"), "zerft.map")

    def test_a_big_paste_goes_to_the_view_of_big_texts(self):
        data = race_map(30000, seed=5)  # about 3 MB, past what a box takes to edit
        self.paste(data.decode("ascii"))
        wait_for(self.driver, "return !document.getElementById('input-view').hidden")
        self.assertEqual(hashlib.sha256(input_bytes(self.driver)).digest(),
                         hashlib.sha256(data.replace(b"\n", b"\r\n")).digest())
        first = self.driver.find_element(By.CSS_SELECTOR, "#input-view .line").text
        self.assertIn('<map mod="race" version="1.0">', first)

    def test_typed_cyrillic_goes_to_bytes_in_the_encoding_shown(self):
        box = self.driver.find_element(By.ID, "input")
        box.send_keys("CreateObject(1, 2, 3, 4, 5, 6, 7); // Дом")
        self.assertEqual(input_bytes(self.driver),
                         "CreateObject(1, 2, 3, 4, 5, 6, 7); // Дом".encode("cp1251"))
        self.driver.find_element(By.ID, "input-encoding").send_keys("UTF-8")
        self.driver.execute_script("document.getElementById('input-encoding').value = 'utf8';"
                                   "document.getElementById('input-encoding').dispatchEvent(new Event('change'))")
        self.assertEqual(input_bytes(self.driver),
                         "CreateObject(1, 2, 3, 4, 5, 6, 7); // Дом".encode("utf-8"))
        # A character that code page 1251 has no byte for stops the run, naming it.
        self.driver.execute_script("document.getElementById('input-encoding').value = 'cp1251';"
                                   "document.getElementById('input-encoding').dispatchEvent(new Event('change'))")
        box.send_keys("\n// 中")
        self.assertIsNone(input_bytes(self.driver))
        runs = self.driver.execute_script("return document.body.dataset.runs || '0'")
        self.driver.find_element(By.ID, "to-mta").click()
        wait_for(self.driver, "return !document.getElementById('message').hidden")
        self.assertEqual(self.driver.find_element(By.ID, "message").text,
                         'The character U+4e2d "中" in line 2 of the input box has no byte in code '
                         'page 1251; nothing was converted. Choose UTF-8 under "Shown as" to keep it.')
        self.assertEqual(self.driver.execute_script("return document.body.dataset.runs || '0'"), runs)

    def show_as(self, encoding):
        self.driver.execute_script(
            "document.getElementById('input-encoding').value = arguments[0];"
            "document.getElementById('input-encoding').dispatchEvent(new Event('change'))", encoding)

    def test_a_typed_editor_map_goes_back_as_utf8_unless_it_names_its_encoding(self):
        # Shown as code page 1251, as a box shows a text of ASCII and of Cyrillic in that code page.
        objects = ('\n  <object id="Дом" model="1337" posX="1" posY="2" posZ="3" rotX="0" rotY="0"'
                   ' rotZ="0"/>\n</map>\n')
        cases = [  # the start of the map, the encoding that its bytes go in
            ('<map edf:definitions="editor_main">', "utf-8"),
            ('<?xml version="1.0" encoding="UTF-8"?>\n<map edf:definitions="editor_main">', "utf-8"),
            ('<?xml version="1.0" encoding="windows-1251"?>\n<map edf:definitions="editor_main">',
             "cp1251"),
            ('<?xml version="1.0" encoding="ISO-8859-5"?>\n<map edf:definitions="editor_main">',
             "cp1251"),  # another encoding: the one that the box shows
        ]
        for start, encoding in cases:
            self.driver.execute_script("document.getElementById('clear').click()")
            self.show_as("cp1251")
            text = start + objects
            self.paste(text)
            sent = text.replace("\n", "\r\n").encode(encoding)
            self.assertEqual(input_bytes(self.driver), sent, start)
            path = self.write("typed-editor.map", sent)
            result, = run_sets(self.driver, [{"toSamp": True, "format": 0, "comments": True}])
            assert_same_as_command_line(self, result, convert(["mta2samp"], path), start)

    def test_cyrillic_files_in_cp1251_and_utf8(self):
        names = ["Дом".encode("cp1251"), "мост №2".encode("cp1251"), b"object(1)"]
        race = self.write("cp1251.map", race_map(6, seed=7, names=names))
        load_file(self.driver, race)
        self.assertEqual(self.driver.find_element(By.ID, "input-encoding").get_attribute("value"), "cp1251")
        self.assertIn("мост №2", self.driver.find_element(By.ID, "input").get_attribute("value"))
        result, = run_sets(self.driver, [{"toSamp": True, "format": 0, "comments": True}])
        assert_same_as_command_line(self, result, convert(["mta2samp"], race), "cp1251 race map")
        self.assertIn("//мост №2", self.driver.find_element(By.ID, "output").get_attribute("value"))

        editor = self.write("utf8.map", (
            '<map edf:definitions="editor_main">\r\n'
            '    <object id="Дом (1)" breakable="true" interior="0" collisions="true" alpha="255" '
            'model="1337" doublesided="false" scale="1" dimension="0" posX="1.5" posY="2" posZ="3" '
            'rotX="0" rotY="0" rotZ="90"></object>\r\n</map>\r\n').encode("utf-8"))
        load_file(self.driver, editor)
        self.assertEqual(self.driver.find_element(By.ID, "input-encoding").get_attribute("value"), "utf8")
        self.assertIn('id="Дом (1)"', self.driver.find_element(By.ID, "input").get_attribute("value"))
        result, = run_sets(self.driver, [{"toSamp": True, "format": 2, "comments": True}])
        assert_same_as_command_line(self, result, convert(["mta2samp", "--format", "dynamic"], editor),
                                    "UTF-8 editor map")
        self.assertIn("// Дом (1)", self.driver.find_element(By.ID, "output").get_attribute("value"))
        self.assertTrue(self.driver.find_element(By.CSS_SELECTOR, 'input[name="map"][value="1"]').is_selected())

    def test_problems_are_listed_as_the_command_line_names_them(self):
        editor = (
            '<map edf:definitions="editor_main">\n'
            '  <object id="a" model="1337" posX="1" posY="2" rotX="0" rotY="0" rotZ="0"/>\n'
            '  <object id="b" model="x" posX="1" posY="2" posZ="3"/>\n'
            '  <object id="c" model="1338" posX="1" posY="2" posZ="3"/>\n</map>\n').encode()
        # A race map as a map maker edits it by hand, its names in code page 1251.
        race = ('<map mod="race" version="1.0">\n'
                '  <object name="Дом">\n    <position>1 2 3</position>\n    <model>971</model>\n'
                '  </object>\n'
                '  <object name="мост">\n\t<position>1, 2, 3</position>\n\t<rotation>0 0 0</rotation>\n'
                '\t<model>971</model>\n  </object>\n</map>\n').encode("cp1251")
        script = b"CreateObject(1337, 1, 2, 3, 0, 0, 0);\n"
        to_samp = {"toSamp": True, "format": 0, "comments": True}
        cases = [  # the input, the run, the command line's, the problems as the page lists them
            (editor, to_samp, ["mta2samp"], ['line 2: object "a": no posZ.',
                                              'line 3: object "b": model "x" is not a number.']),
            (race, to_samp, ["mta2samp"], ['object "Дом" (line 2): no rotation.']),
            (script, to_samp, ["mta2samp"],
             ["no race map objects found; this looks like a SAMP script: press SAMPtoMTA."]),
            (b"  \n", {"toSamp": False, "map": 0, "format": 1, "comments": True},
             ["samp2mta", "--map", "race", "--format", "xobjects"],
             ["no SAMP objects found; the text is empty."]),
        ]
        for data, run, args, items in cases:
            path = self.write("problems.txt", data)
            load_file(self.driver, path)
            result, = run_sets(self.driver, [run])
            assert_same_as_command_line(self, result, convert(args, path), items[0])
            self.assertEqual(result["status"], 1, items[0])
            shown = [li.text for li in self.driver.find_elements(By.CSS_SELECTOR, "#problems li")]
            self.assertEqual(shown, items)
            title = f"{len(items)} problem" + ("s" if len(items) > 1 else "")
            self.assertEqual(self.driver.find_element(By.ID, "problems-title").text, title)

    def test_refusals_name_what_is_refused(self):
        for path, run, words in REFUSALS:
            load_file(self.driver, path)
            result, = run_sets(self.driver, [run])
            self.assertEqual(result["status"], 2, words)
            self.assertEqual(result["output"], b"", words)
            self.assertEqual(self.driver.find_element(By.ID, "message").text,
                             words + "; nothing was converted.")

    def test_the_download_is_the_output_byte_for_byte(self):
        path = ROOT / "fuzz" / "corpus" / "fuzz_samp_to_editor_map" / "vehicles"
        load_file(self.driver, path)
        result, = run_sets(self.driver, [{"toSamp": False, "map": 1, "format": 0, "comments": True}])
        self.driver.find_element(By.ID, "download").click()
        target = self.downloads / "vehicles.map"
        deadline = time.time() + 10
        while not target.exists() and time.time() < deadline:
            time.sleep(0.05)
        self.assertEqual(target.read_bytes(), convert(["samp2mta", "--map", "editor"], path)[1])
        self.assertEqual(target.read_bytes(), result["output"])

    def test_a_20_mb_map_converts_while_the_page_stays_responsive(self):
        data = race_map(112000, seed=11)  # 20 MB
        path = self.write("big.map", data)
        load_file(self.driver, path)
        self.assertFalse(self.driver.execute_script("return document.getElementById('input-view').hidden"))
        # The longest that the page's own timer waits while the run goes on.
        longest = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            let last = performance.now(), longest = 0;
            const timer = setInterval(() => {
              const now = performance.now();
              longest = Math.max(longest, now - last);
              last = now;
            }, 10);
            const runs = Number(document.body.dataset.runs || 0);
            document.getElementById('to-samp').click();
            (async () => {
              while (Number(document.body.dataset.runs || 0) === runs) {
                await new Promise((r) => setTimeout(r, 5));
              }
              clearInterval(timer);
              done(longest);
            })();""")
        expected = convert(["mta2samp"], path)
        digest = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            crypto.subtle.digest('SHA-256', window.zerftPage.outputBytes()).then(
                (hash) => done([...new Uint8Array(hash)].map((b) => b.toString(16).padStart(2, '0')).join('')));""")
        self.assertEqual(digest, hashlib.sha256(expected[1]).hexdigest())
        self.assertLess(longest, 250, "the page's timer waited that long (ms) during the run")
        # The big view shows the end of the output when scrolled there.
        self.driver.execute_script("const v = document.getElementById('output-view'); v.scrollTop = v.scrollHeight;")
        time.sleep(0.2)
        last = self.driver.find_elements(By.CSS_SELECTOR, "#output-view .line")[-1].text
        self.assertIn(expected[1].rstrip(b"\r\n").rsplit(b"\r\n", 1)[-1].decode("cp1251")[:40], last)
        print(f"\n  20 MB map: the page's timer waited at most {longest:.0f} ms; "
              f"{self.driver.find_element(By.ID, 'time').text}", file=sys.stderr)

    def test_the_page_shows_bytes_by_the_core_table(self):
        page = self.driver.execute_script("return window.zerftPage.pageTable()")
        core = self.driver.execute_async_script(
            "window.zerftPage.workerTable().then(arguments[arguments.length - 1])")
        self.assertEqual(page, core)

    def test_keyboard_reaches_and_presses_the_buttons(self):
        self.driver.execute_script("document.getElementById('clear').focus()")
        reached = []
        for _ in range(30):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            reached.append(self.driver.switch_to.active_element.get_attribute("id"))
            if reached[-1] == "to-samp":
                break
        self.assertEqual(reached[-1], "to-samp", reached)
        runs = self.driver.execute_script("return Number(document.body.dataset.runs || 0)")
        ActionChains(self.driver).send_keys(Keys.ENTER).perform()
        wait_for(self.driver, f"return Number(document.body.dataset.runs || 0) > {runs}")

    def test_a_narrow_screen_needs_no_sideways_scrolling(self):
        self.driver.set_window_size(380, 800)
        try:
            width = self.driver.execute_script("return document.documentElement.scrollWidth")
            inner = self.driver.execute_script("return window.innerWidth")
            self.assertLessEqual(width, inner)
        finally:
            self.driver.set_window_size(1280, 900)


class Loading(unittest.TestCase):
    """The page from a file and over a loopback server: nothing is asked for once it has loaded,
    by the page or by its worker, whatever it is made to do."""

    def use_the_page(self, driver, url):
        open_page(driver, url)
        path = ROOT / "fuzz" / "corpus" / "fuzz_editor_map_to_samp" / "object"
        load_file(driver, path)
        result, = run_sets(driver, [{"toSamp": True, "format": 0, "comments": True}])
        self.assertEqual(result["output"], convert(["mta2samp"], path)[1])
        driver.find_element(By.ID, "copy").click()
        driver.find_element(By.ID, "download").click()
        time.sleep(0.5)
        self.assertEqual(console_errors(driver), [])

    def test_from_a_file(self):
        driver = chromium()
        try:
            self.use_the_page(driver, (BUILD_WEB / "zerft.html").as_uri())
        finally:
            asked = close(driver)
        self.assertEqual(asked, [], "what the page of one file asked for")

    def test_over_a_loopback_server(self):
        server, url = serve(BUILD_WEB / "page")
        driver = chromium()
        try:
            QuietHandler.served.clear()
            self.use_the_page(driver, url + "index.html")
        finally:
            asked = close(driver)
            server.shutdown()
            server.server_close()
        # Its own parts, each once, as it loads; the worker's among them.
        self.assertEqual(sorted(asked), [url + name for name in (
            "page.js", "worker.js", "zerft-core.js", "zerft-core.wasm", "zerft.css")])
        self.assertEqual(sorted(QuietHandler.served), [
            "/index.html", "/page.js", "/worker.js", "/zerft-core.js", "/zerft-core.wasm",
            "/zerft.css"])

    def test_the_warm_up_leaves_the_page_as_it_was(self):
        driver = chromium()
        try:
            open_page(driver, (BUILD_WEB / "zerft.html").as_uri())
            # A run as soon as the page is ready, most likely while the worker warms up.
            load_file(driver, RACE_MAP)
            result, = run_sets(driver, [{"toSamp": True, "format": 1, "comments": True}])
            assert_same_as_command_line(self, result, convert(["mta2samp", "--format", "xobjects"],
                                                              RACE_MAP), "a run at the start")
            shown = driver.execute_script(
                "return [document.getElementById('output').value,"
                " document.getElementById('progress').value, document.getElementById('time').textContent]")
            wait_for(driver, "return document.body.dataset.warmedUp", 60)
            time.sleep(0.2)  # a progress value that the warm-up posted would be in by now
            self.assertEqual(driver.execute_script(
                "return [document.getElementById('output').value,"
                " document.getElementById('progress').value, document.getElementById('time').textContent]"),
                shown)
            self.assertEqual(driver.execute_script("return document.body.dataset.runs"), "1")
            self.assertTrue(driver.execute_script("return document.getElementById('problems-box').hidden"))
            self.assertEqual(console_errors(driver), [])
        finally:
            close(driver)

    def test_russian_by_the_browsers_language(self):
        driver = chromium(language="ru")
        try:
            open_page(driver, (BUILD_WEB / "zerft.html").as_uri())
            self.assertEqual(driver.find_element(By.ID, "open").text, "Открыть файл…")
            self.assertEqual(driver.execute_script("return document.documentElement.lang"), "ru")
            for (path, run, _), words in zip(REFUSALS, REFUSALS_RU):
                load_file(driver, path)
                result, = run_sets(driver, [run])
                self.assertEqual(result["status"], 2, words)
                self.assertEqual(driver.find_element(By.ID, "message").text,
                                 words + "; конвертация не выполнена.")
            # What a run that found nothing says, in the problems list.
            load_file(driver, ROOT / "fuzz" / "corpus" / "fuzz_samp_to_map" / "create-object")
            run_sets(driver, [TO_SAMP])
            self.assertEqual([li.text for li in driver.find_elements(By.CSS_SELECTOR, "#problems li")],
                             ["Объекты карты race не найдены; похоже, это скрипт SAMP: нажмите SAMPtoMTA."])
            self.assertEqual(driver.find_element(By.ID, "problems-title").text, "Проблем: 1")
            # A typed character without a byte.
            driver.execute_script("document.getElementById('clear').click()")
            driver.find_element(By.ID, "input").send_keys("CreateObject(1, 2, 3, 4, 5, 6, 7); // ₴")
            driver.find_element(By.ID, "to-mta").click()
            wait_for(driver, "return !document.getElementById('message').hidden")
            self.assertEqual(driver.find_element(By.ID, "message").text,
                             'Поле ввода, строка 1: у символа U+20b4 "₴" нет байта в кодовой странице '
                             "1251; конвертация не выполнена. Выберите UTF-8 в поле «Кодировка», чтобы "
                             "сохранить его.")
        finally:
            close(driver)


def screenshot(path):
    """The page with a converted editor map, for the README."""
    driver = chromium()
    try:
        driver.set_window_size(1280, 900)
        open_page(driver, (BUILD_WEB / "zerft.html").as_uri())
        load_file(driver, ROOT / "web" / "screenshot.map")
        run_sets(driver, [{"toSamp": True, "format": 2, "comments": True}])
        # The whole page, as tall as it is.
        height = driver.execute_script("return document.documentElement.scrollHeight")
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 1280, "height": height, "deviceScaleFactor": 1, "mobile": False})
        shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        path.write_bytes(base64.b64decode(shot["data"]))
    finally:
        close(driver)


def main():
    global BUILD_WEB, ZERFT_CONVERT, SCREENSHOT
    args = sys.argv[1:]
    if "--screenshot" in args:
        at = args.index("--screenshot")
        SCREENSHOT = pathlib.Path(args[at + 1]).resolve()
        del args[at:at + 2]
    if len(args) < 2:
        sys.exit(__doc__)
    BUILD_WEB = pathlib.Path(args[0]).resolve()
    ZERFT_CONVERT = pathlib.Path(args[1]).resolve()
    if SCREENSHOT:
        screenshot(SCREENSHOT)
        return
    unittest.main(argv=[sys.argv[0], "-v", *args[2:]])


if __name__ == "__main__":
    main()
