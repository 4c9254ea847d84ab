#!/usr/bin/python3
"""The page's WebAssembly build in headless Chromium, in the page's own worker.

    bench/web_bench.py BUILD_WEB INPUT_DIR [RUNS] [BIG_INPUT_DIR]

For each input that web_bench wrote into INPUT_DIR: its megabytes; the milliseconds of the first
run in a fresh page opened without its warm-up (cold) and in a fresh page once it has warmed up;
the best of the next RUNS (5) and MB/s of that best, as bench/web_bench.cpp (native) and
bench/web_bench.js (node) print them; then how long the warm-up took. With BIG_INPUT_DIR
(web_bench's inputs of 100 MB), also the page as a user meets it: a file opened, MTAtoSAMP or
SAMPtoMTA pressed, and the seconds until the output is shown.
"""
import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "web" / "tests"))
import page_test  # noqa: E402  (the page's tests drive Chromium the same way)

# As bench/web_bench.cpp has them.
ROWS = [
    ("race.map", "race map -> SAMP (CreateObject)", True, False, 0),
    ("race.pwn", "SAMP -> race map", False, False, 0),
    ("editor.map", "editor map -> SAMP (dynamic)", True, False, 2),
    ("editor.pwn", "SAMP -> editor map", False, True, 0),
]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    build_web, inputs = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2]).resolve()
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    big = pathlib.Path(sys.argv[4]).resolve() if len(sys.argv) > 4 else None
    driver = page_test.chromium()
    page = (build_web / "zerft.html").as_uri()

    def fresh_page(warm_up):
        """The page opened anew, so with a module of its own; once it has warmed up, if asked."""
        driver.get("about:blank")
        page_test.open_page(driver, page if warm_up else page + "#no-warm-up")
        if warm_up:
            return float(page_test.wait_for(driver, "return document.body.dataset.warmedUp", 60))
        return None

    def bench(path, request, times):
        page_test.load_file(driver, path)
        return driver.execute_async_script(
            "window.zerftPage.bench(arguments[0], arguments[1]).then(arguments[2])", request, times)

    try:
        version = driver.capabilities.get("browserVersion", "")
        print(f"{'chromium ' + version:34} {'input MB':>9} {'cold ms':>10} {'warm ms':>10} "
              f"{'best ms':>10} {'MB/s':>9}")
        warm_ups = []
        for name, what, to_samp, editor_map, form in ROWS:
            path = inputs / name
            request = {"toSamp": to_samp, "editorMap": editor_map, "format": form, "comments": True}
            fresh_page(False)
            cold = bench(path, request, 1)[0]
            warm_ups.append(fresh_page(True))
            ms = bench(path, request, runs + 1)
            size = path.stat().st_size / 1e6
            best = min(ms[1:])
            print(f"{what:34} {size:9.1f} {cold:10.1f} {ms[0]:10.1f} {best:10.1f} "
                  f"{size / (best / 1000):9.0f}")
        print(f"(cold: the first run of a fresh page without its warm-up; warm: the first run "
              f"once the page has warmed up, which took {min(warm_ups):.0f} to {max(warm_ups):.0f} "
              f"ms in its worker)")
        if big:
            print(f"\n{'the page, file opened':34} {'input MB':>9} {'shown in s':>10}")
            for name, what, to_samp, _, form in ROWS[::2]:
                path = big / name
                page_test.load_file(driver, path)
                driver.execute_script(
                    f"document.querySelector('input[name=\"format\"][value=\"{form}\"]').click()")
                runs_before = driver.execute_script("return Number(document.body.dataset.runs || 0)")
                started = time.time()
                driver.find_element("id", "to-samp" if to_samp else "to-mta").click()
                page_test.wait_for(driver, f"return Number(document.body.dataset.runs || 0) > {runs_before}",
                                   seconds=300)
                # Shown: the next frame has been drawn with the output in it.
                driver.execute_async_script("requestAnimationFrame(() => arguments[0]())")
                print(f"{what:34} {path.stat().st_size / 1e6:9.1f} {time.time() - started:10.2f}")
    finally:
        page_test.close(driver)


if __name__ == "__main__":
    main()
