#!/usr/bin/env python3
"""Puts the page together around the WebAssembly module that the emscripten build made.

    web/assemble.py MODULE_DIR OUT_DIR

MODULE_DIR holds zerft-core.js and zerft-core.wasm. Writes OUT_DIR/page/, the page as separate
files for hosting (index.html, zerft.css, page.js, worker.js and the module), and
OUT_DIR/zerft.html, the same page in one file that opens from a file: the style and the page's
script inline, the worker's script (the module's JavaScript, its WebAssembly in base64 and
worker.js) in a script element of its own that the page starts the worker from. Each has a
Content-Security-Policy that lets nothing be loaded from elsewhere, the inline parts by their
hashes.
"""
import base64
import hashlib
import pathlib
import shutil
import sys

PAGE = pathlib.Path(__file__).resolve().parent / "page"


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def policy(**sources):
    rules = {"default-src": "'none'", "base-uri": "'none'", "form-action": "'none'",
             "img-src": "data:"}
    rules.update({name.replace("_", "-"): value for name, value in sources.items()})
    return "; ".join(f"{name} {value}" for name, value in rules.items())


def fill(template, csp, style, scripts):
    for name, value in (("@CSP@", csp), ("@STYLE@", style), ("@SCRIPTS@", scripts)):
        if template.count(name) != 1:
            sys.exit(f"assemble: {name} should be in index.html once")
        template = template.replace(name, value)
    return template


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    module_dir, out_dir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    template = (PAGE / "index.html").read_text(encoding="utf-8")
    style = (PAGE / "zerft.css").read_text(encoding="utf-8")
    page_script = (PAGE / "page.js").read_text(encoding="utf-8")
    worker_script = (PAGE / "worker.js").read_text(encoding="utf-8")
    core_script = (module_dir / "zerft-core.js").read_text(encoding="utf-8")
    wasm = (module_dir / "zerft-core.wasm").read_bytes()

    # Hosted: every part a file of the same origin.
    hosted = out_dir / "page"
    if hosted.exists():
        shutil.rmtree(hosted)
    hosted.mkdir(parents=True)
    csp = policy(script_src="'self' 'wasm-unsafe-eval'", worker_src="'self'",
                 connect_src="'self'", style_src="'self'")
    (hosted / "index.html").write_text(
        fill(template, csp, '<link rel="stylesheet" href="zerft.css">',
             '<script src="page.js"></script>'), encoding="utf-8")
    for name, text in (("zerft.css", style), ("page.js", page_script),
                       ("worker.js", worker_script), ("zerft-core.js", core_script)):
        (hosted / name).write_text(text, encoding="utf-8")
    (hosted / "zerft-core.wasm").write_bytes(wasm)

    # One file: the worker's script is text in the page, which the page makes a blob of.
    worker_source = ("var ZERFT_WASM = '" + base64.b64encode(wasm).decode("ascii") + "';\n" +
                     core_script + "\n" + worker_script)
    for part, text in (("style", style), ("script", page_script + worker_source)):
        if "</" + part in text.lower():
            sys.exit(f"assemble: a part of the page holds </{part}, which would end it early")
    csp = policy(script_src=source_hash(page_script) + " 'wasm-unsafe-eval'", worker_src="blob:",
                 style_src=source_hash(style))
    single = fill(template, csp, "<style>" + style + "</style>",
                  '<script type="text/plain" id="zerft-worker">' + worker_source + "</script>\n" +
                  "<script>" + page_script + "</script>")
    (out_dir / "zerft.html").write_text(single, encoding="utf-8")
    print(f"assemble: {hosted}/ and {out_dir / 'zerft.html'} ({len(single.encode()) // 1024} KB)")


if __name__ == "__main__":
    main()
