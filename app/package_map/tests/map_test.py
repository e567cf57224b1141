#!/usr/bin/env python3
"""Tests of `fpga-query map` run on the program itself.

    map_test.py structure PROGRAM MAKE_DESIGN   the SVG and page without a browser
    map_test.py browser PROGRAM MAKE_DESIGN     the pictures and pages rendered by chromium
    map_test.py picture PROGRAM HASH_FILE       the README picture was drawn from today's SVG

MAKE_DESIGN writes a generated design with PINS pins and SIGNALS placed signals. Ends with the
line "N passed, N failed" and exits 1 when a case failed.
"""
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import traceback
import xml.etree.ElementTree as ElementTree
import zlib

SVG = "{http://www.w3.org/2000/svg}"
WORK = tempfile.mkdtemp(prefix="map_test_")
SAMPLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples",
                      "sample-design.json")
CASES = []


def case(function):
    CASES.append(function)
    return function


def run(*arguments):
    return subprocess.run(list(arguments), capture_output=True, text=True)


def draw(program, output, design=None):
    arguments = [program] + (["--design", design] if design else []) + ["map", "--output", output]
    result = run(*arguments)
    assert result.returncode == 0, "%s: exit %d: %s" % (output, result.returncode, result.stderr)
    return output


def generated(make_design, pins, signals):
    path = os.path.join(WORK, "design-%d.json" % pins)
    if not os.path.exists(path):
        with open(path, "w") as out:
            subprocess.run([make_design, str(pins), str(signals)], stdout=out, check=True)
    return path


def numbered(make_design, pins):
    """A generated design whose pins are numbered 1..PINS, as around a square."""
    path = os.path.join(WORK, "numbered-%d.json" % pins)
    with open(generated(make_design, pins, pins * 6 // 10)) as source:
        design = json.load(source)
    renamed = {}
    for index, pin in enumerate(design["design"]["pins"]):
        renamed[pin["number"]] = str(index + 1)
        pin["number"] = str(index + 1)
    for signal in design["design"]["signals"]:
        if "pin" in signal:
            signal["pin"] = renamed[signal["pin"]]
    with open(path, "w") as out:
        json.dump(design, out)
    return path


def with_banks(count):
    """The sample design with its banked pins spread over COUNT banks named "B0".."B<COUNT-1>",
    in runs of neighbouring pins."""
    path = os.path.join(WORK, "banks-%d.json" % count)
    with open(SAMPLE) as source:
        design = json.load(source)
    banked = [pin for pin in design["library"]["pins"] if pin.get("bank")]
    for index, pin in enumerate(banked):
        pin["bank"] = "B%d" % (index * count // len(banked))
    with open(path, "w") as out:
        json.dump(design, out)
    return path


class Drawing:
    """An SVG drawing read back: its size, pins, legend and violation list."""

    def __init__(self, text):
        root = ElementTree.fromstring(text)
        self.width = float(root.get("width"))
        self.height = float(root.get("height"))
        self.pins = root.findall(".//%sg[@class='pin']" % SVG)
        self.legend = {r.get("data-bank"): r.get("fill")
                       for r in root.iter(SVG + "rect") if r.get("class") == "legend-bank"}
        self.swatches = {r.get("data-bank"): r
                         for r in root.iter(SVG + "rect") if r.get("class") == "legend-bank"}
        self.violations = [t for t in root.iter(SVG + "text") if t.get("class") == "violation"]

    @staticmethod
    def shape(pin):
        return next(e for e in pin if e.get("class") == "shape")

    @staticmethod
    def half_width(element):
        if element.tag == SVG + "circle":
            return float(element.get("r"))
        if element.tag == SVG + "rect":
            return float(element.get("width")) / 2
        xs = [float(p.split(",")[0]) for p in element.get("points").split()]
        return (max(xs) - min(xs)) / 2

    @staticmethod
    def centre(element):
        if element.tag == SVG + "circle":
            return float(element.get("cx")), float(element.get("cy"))
        if element.tag == SVG + "rect":
            return (float(element.get("x")) + float(element.get("width")) / 2,
                    float(element.get("y")) + float(element.get("height")) / 2)
        points = [tuple(map(float, p.split(","))) for p in element.get("points").split()]
        return (sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points))


def read_drawing(path):
    with open(path, encoding="utf-8") as source:
        return Drawing(source.read())


# ---- without a browser ----

def pin_numbers(program, design=None):
    arguments = [program] + (["--design", design] if design else []) + ["pins", "--format", "json"]
    result = run(*arguments)
    assert result.returncode == 0, result.stderr
    numbers = []
    for record in json.loads(result.stdout):
        if not numbers or numbers[-1] != record["number"]:
            numbers.append(record["number"])
    return numbers


@case
def sample_has_one_element_per_pin_and_every_bank_in_the_legend(program, make_design):
    drawing = read_drawing(draw(program, os.path.join(WORK, "sample.svg")))
    assert [p.get("data-number") for p in drawing.pins] == pin_numbers(program)
    banks = {p.get("data-bank") for p in drawing.pins}
    assert banks == set(drawing.legend), (banks, drawing.legend)
    for pin in drawing.pins:
        assert Drawing.shape(pin).get("fill") == drawing.legend[pin.get("data-bank")]


@case
def the_checks_violations_are_listed_and_their_pins_ringed(program, make_design):
    result = run(program, "check", "--format", "json")
    assert result.returncode in (0, 1), result.stderr
    violations = json.loads(result.stdout)["violations"]
    assert violations, "the sample has violations to show"
    drawing = read_drawing(draw(program, os.path.join(WORK, "sample.svg")))
    assert [v.get("data-pin") for v in drawing.violations] == [v["pin"] for v in violations]
    for listed, violation in zip(drawing.violations, violations):
        text = " ".join(t.text for t in listed)
        assert violation["rule"] in text and violation["message"].split()[0] in text, text
    numbers = {p.get("data-number") for p in drawing.pins}
    ringed = {p.get("data-number") for p in drawing.pins
              if any(e.get("class") == "ring" for e in p)}
    named = {v["pin"] for v in violations if v["pin"] in numbers}
    assert named and named <= ringed, (named, ringed)


def lab(fill):
    """CIELAB (D65) of an sRGB colour "#rrggbb"."""
    def linear(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour(fill))
    xyz = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, \
        0.2126 * r + 0.7152 * g + 0.0722 * b, (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > (6 / 29) ** 3 else t / (3 * (6 / 29) ** 2) + 4 / 29
    x, y, z = (f(t) for t in xyz)
    return 116 * y - 16, 500 * (x - y), 200 * (y - z)


def cie76(a, b):
    return sum((p - q) ** 2 for p, q in zip(lab(a), lab(b))) ** 0.5


def bank_names_in_pins(drawing):
    return {p.get("data-number"): "".join(e.itertext()) for p in drawing.pins
            for e in p if e.get("class") == "bank-name"}


# 25 CIE76 units: about ten times the difference a person just notices between two large
# patches side by side, which pins of a third of a centimetre, seen apart, need to be told
# apart at a glance. Neighbours in the legend (mostly neighbours on the package) also differ by
# 15 in lightness, which tells them apart where hue alone does not (colour-blind readers).
@case
def bank_colours_differ_in_colour_and_lightness_else_pins_carry_their_bank(program, make_design):
    for design, banks in ((None, 13), (with_banks(28), 28)):
        drawing = read_drawing(draw(program, os.path.join(WORK, "banks.svg"), design))
        fills = list(drawing.legend.values())
        assert len(fills) == banks + 1, (design, len(fills))  # and "No bank"
        nearest = min((cie76(a, b), a, b) for i, a in enumerate(fills) for b in fills[i + 1:])
        assert nearest[0] >= 25, (design, nearest)
        named = [f for bank, f in drawing.legend.items() if bank]
        for a, b in zip(named, named[1:]):
            assert abs(lab(a)[0] - lab(b)[0]) >= 15, (design, a, b)
        assert not bank_names_in_pins(drawing), design
    # Past what colour tells apart, every banked pin shows its bank's name.
    drawing = read_drawing(draw(program, os.path.join(WORK, "banks.svg"), with_banks(29)))
    assert len(drawing.legend) == 30
    names = bank_names_in_pins(drawing)
    banked = {p.get("data-number"): p.get("data-bank") for p in drawing.pins if p.get("data-bank")}
    assert names == banked, set(names.items()) ^ set(banked.items())


@case
def free_pins_are_hollow_and_placed_pins_filled(program, make_design):
    drawing = read_drawing(draw(program, os.path.join(WORK, "sample.svg")))
    placed = 0
    for pin in drawing.pins:
        holes = [e for e in pin if e.get("class") == "hole"]
        if pin.get("data-signals"):
            placed += 1
            assert not holes, pin.get("data-number")
        else:
            assert len(holes) == 1 and holes[0].get("fill") == "#ffffff", pin.get("data-number")
            assert holes[0].tag == Drawing.shape(pin).tag, pin.get("data-number")
    assert placed > 50, placed
    root = ElementTree.parse(os.path.join(WORK, "sample.svg")).getroot()
    texts = ["".join(t.itertext()) for t in root.iter(SVG + "text")]
    assert "Signal placed (filled)" in texts and "Free (hollow)" in texts, texts


@case
def numbered_pins_go_around_a_square(program, make_design):
    design = numbered(make_design, 64)
    drawing = read_drawing(draw(program, os.path.join(WORK, "numbered.svg"), design))
    assert [p.get("data-number") for p in drawing.pins] == [str(n) for n in range(1, 65)]
    centres = [Drawing.centre(Drawing.shape(p)) for p in drawing.pins]
    xs = sorted({round(x) for x, _ in centres})
    ys = sorted({round(y) for _, y in centres})
    for x, y in centres:  # every pin on an edge of the square
        assert round(x) in (xs[0], xs[-1]) or round(y) in (ys[0], ys[-1]), (x, y)
    assert centres[0][0] == centres[15][0] < centres[16][0], "pins 1-16 down the left edge"


@case
def the_page_is_one_file_that_loads_nothing(program, make_design):
    path = draw(program, os.path.join(WORK, "sample.html"))
    with open(path, encoding="utf-8") as source:
        page = source.read()
    assert "<svg" in page and "<script>" in page
    addresses = re.findall(r'(?:src|href)\s*=\s*"([^"]*)"', page)
    assert all(a.startswith("data:") for a in addresses), addresses
    assert set(re.findall(r"https?://[^\s\"']*", page)) == {"http://www.w3.org/2000/svg"}
    assert "default-src 'none'" in page


@case
def bad_outputs_fail_and_leave_no_file(program, make_design):
    cases = [
        # output, exit status, what the message says
        (os.path.join(WORK, "package.png"), 2, "must end in .svg or .html"),
        (os.path.join(WORK, "no-such-folder", "package.svg"), 1, "cannot write"),
        (os.path.join(WORK, "a-folder.svg"), 1, "cannot write"),
    ]
    os.makedirs(os.path.join(WORK, "a-folder.svg"), exist_ok=True)
    for output, status, message in cases:
        result = run(program, "map", "--output", output)
        assert result.returncode == status, (output, result.returncode, result.stderr)
        assert message in result.stderr and output in result.stderr, result.stderr
        # No temporary file is left beside the output (named after it, a suffix added).
        folder, name = os.path.split(output)
        left = [n for n in os.listdir(folder) if n.startswith(name + ".")] \
            if os.path.isdir(folder) else []
        assert not left, (output, left)
    assert not os.path.exists(os.path.join(WORK, "package.png"))
    result = run(program, "--design", os.path.join(WORK, "missing.json"), "map", "-o",
                 os.path.join(WORK, "x.svg"))
    assert result.returncode == 2 and "missing.json" in result.stderr, result.stderr
    assert not os.path.exists(os.path.join(WORK, "x.svg"))
    result = run(program, "map")
    assert result.returncode == 2 and "--output" in result.stderr, result.stderr


# ---- in a browser ----

def chromium(url, *arguments):
    """Runs headless chromium on `url`; returns its standard output and error."""
    browser = shutil.which("chromium")
    assert browser, "chromium is not installed (scripts/setup installs it)"
    profile = tempfile.mkdtemp(dir=WORK)
    command = [browser, "--headless", "--disable-gpu", "--disable-dev-shm-usage",
               "--force-device-scale-factor=1", "--force-color-profile=srgb", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--hide-scrollbars", "--user-data-dir=" + profile, "--enable-logging=stderr",
               "--v=0"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    result = subprocess.run(command + list(arguments) + [url], capture_output=True, text=True,
                            timeout=120)
    assert result.returncode == 0, result.stderr[-2000:]
    return result.stdout, result.stderr


def console_messages(log):
    return [line for line in log.splitlines() if "CONSOLE" in line]


def url(path, fragment=""):
    return "file://" + os.path.abspath(path) + fragment


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG: (width, height, function (x, y) -> (r, g, b))."""
    with open(path, "rb") as source:
        data = source.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), (depth, colour)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line

    def pixel(x, y):
        row = rows[y]
        return tuple(row[x * step:x * step + 3])
    return width, height, pixel


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def layout_of(dom):
    match = re.search(r'<script type="application/json" id="drawing-layout">(.*?)</script>', dom)
    assert match, "the page wrote no layout"
    return json.loads(match.group(1))


def inside(box, x, y):
    return box[0] <= x <= box[0] + box[2] and box[1] <= y <= box[1] + box[3]


def check_bank_colours(png, drawing, origin, legend_origin, labels):
    """For each bank: a pixel inside one of its pins' shapes, clear of every label, and one inside
    its legend swatch, both the legend's colour; a free pin white in its middle."""
    _, _, pixel = read_png(png)
    for bank, fill in drawing.legend.items():
        pins = [p for p in drawing.pins if p.get("data-bank") == bank
                and p.get("data-kind") != "ground"]
        assert pins, "bank %r has only ground pins" % bank
        for pin in (pins[0], next((p for p in pins if p.get("data-signals")), pins[0])):
            shape = Drawing.shape(pin)
            x, y = Drawing.centre(shape)
            seen = pixel(round(origin[0] + x), round(origin[1] + y))
            middle = colour(fill) if pin.get("data-signals") else (255, 255, 255)
            assert seen == middle, "bank %r pin %s: %s in the middle" % (
                bank, pin.get("data-number"), seen)
            # Three quarters out from the middle: in the coloured band of a hollow pin.
            half = Drawing.half_width(shape)
            x += 0.75 * half
            assert not any(inside(box, x, y) for box in labels), (bank, x, y)
            seen = pixel(round(origin[0] + x), round(origin[1] + y))
            assert seen == colour(fill), "bank %r pin %s: %s, legend %s" % (
                bank, pin.get("data-number"), seen, fill)
        swatch = Drawing.centre(drawing.swatches[bank])
        seen = pixel(round(legend_origin[0] + swatch[0]), round(legend_origin[1] + swatch[1]))
        assert seen == colour(fill), "bank %r legend: %s, expected %s" % (bank, seen, fill)


def page_window(drawing):
    return "--window-size=%d,%d" % (drawing.width + 64, drawing.height + 120)


@case
def the_console_check_sees_a_message(program, make_design):
    path = os.path.join(WORK, "noisy.html")
    with open(path, "w") as out:
        out.write("<!DOCTYPE html><title>t</title><script>console.log('noise')</script>")
    _, log = chromium(url(path), "--dump-dom")
    assert console_messages(log), "a page that logs was not seen logging"


@case
def sample_picture_and_page_show_each_bank_in_its_legend_colour(program, make_design):
    svg = draw(program, os.path.join(WORK, "sample.svg"))
    drawing = read_drawing(svg)
    png = os.path.join(WORK, "sample-svg.png")
    _, log = chromium(url(svg), "--screenshot=" + png,
                      "--window-size=%d,%d" % (drawing.width, drawing.height))
    assert not console_messages(log), console_messages(log)
    page = draw(program, os.path.join(WORK, "sample.html"))
    dom, log = chromium(url(page), "--dump-dom", page_window(drawing))
    assert not console_messages(log), console_messages(log)
    layout = layout_of(dom)
    check_bank_colours(png, drawing, (0, 0), (0, 0), layout["labels"])
    png = os.path.join(WORK, "sample-page.png")
    _, log = chromium(url(page), "--screenshot=" + png, page_window(drawing))
    assert not console_messages(log), console_messages(log)
    check_bank_colours(png, drawing, layout["origin"], layout["legendOrigin"], layout["labels"])


def found_pins(dom):
    return re.findall(r'<g class="pin found" data-number="([^"]*)"', dom)


@case
def find_in_the_address_highlights_the_signal_or_pin(program, make_design):
    design = generated(make_design, 676, 80)
    page = draw(program, os.path.join(WORK, "generated.html"), design)
    drawing = read_drawing(draw(program, os.path.join(WORK, "generated.svg"), design))
    signal_pin = {p.get("data-signals"): p.get("data-number")
                  for p in drawing.pins if p.get("data-signals")}
    dq = sorted(n for s, n in signal_pin.items() if "ddr3_dq" in s)
    cases = [
        ("#find=" + "led%5B3%5D", [signal_pin["led[3]"]], "1 pin"),
        ("#find=LED[3]", [signal_pin["led[3]"]], "1 pin"),  # case is ignored
        ("#find=c26", ["C26"], "1 pin"),  # a pin number
        ("#find=ddr3_dq", dq, "%d pins" % len(dq)),  # no exact match: those containing it
        ("#find=no_such_thing", [], "no pin or signal matches"),
        ("#find=%E0%A4%A", [], "no pin or signal matches"),  # a broken escape, taken as written
    ]
    for fragment, pins, status in cases:
        dom, log = chromium(url(page, fragment), "--dump-dom", "--window-size=1200,900")
        assert not console_messages(log), (fragment, console_messages(log))
        assert sorted(found_pins(dom)) == sorted(pins), (fragment, found_pins(dom), pins)
        assert 'id="find-status">%s<' % status in dom, (fragment, status)
        assert ('class="finding"' in dom) == bool(pins), fragment


def page_layout(page, fragment, width, height):
    dom, log = chromium(url(page, fragment), "--dump-dom", "--window-size=%d,%d" % (width, height))
    assert not console_messages(log), (fragment, console_messages(log))
    return layout_of(dom)


def apart(a, b):
    """Whether two boxes [x, y, width, height] do not overlap."""
    return a[0] + a[2] <= b[0] or b[0] + b[2] <= a[0] or a[1] + a[3] <= b[1] or b[1] + b[3] <= a[1]


def within(inner, outer):
    return (outer[0] - 0.5 <= inner[0] and inner[0] + inner[2] <= outer[0] + outer[2] + 0.5
            and outer[1] - 0.5 <= inner[1] and inner[1] + inner[3] <= outer[1] + outer[3] + 0.5)


@case
def long_pair_lines_pass_under_the_labels(program, make_design):
    svg = draw(program, os.path.join(WORK, "sample.svg"))
    drawing = read_drawing(svg)
    with open(svg, encoding="utf-8") as source:
        text = source.read()
    root = ElementTree.fromstring(text)
    far = [[float(line.get(k)) for k in ("x1", "y1", "x2", "y2")] for line in root.iter(SVG + "line")
           if line.get("class") == "pair far"]
    assert len(far) > 5, far
    # The labels' text made transparent: what shows in a label's box is what lies under it.
    bare = os.path.join(WORK, "bare.svg")
    with open(bare, "w", encoding="utf-8") as out:
        out.write(text.replace("</style>", ".label{fill:none}</style>", 1))
    png = os.path.join(WORK, "bare.png")
    chromium(url(bare), "--screenshot=" + png,
             "--window-size=%d,%d" % (drawing.width, drawing.height))
    _, _, pixel = read_png(png)
    labels = layout_of(chromium(url(draw(program, os.path.join(WORK, "sample.html"))),
                                "--dump-dom", page_window(drawing))[0])["labels"]
    crossed = 0
    for x1, y1, x2, y2 in far:
        steps = int(2 * max(abs(x2 - x1), abs(y2 - y1)))
        for box in labels:
            inner = [box[0] + 2, box[1] + 1, box[2] - 4, box[3] - 2]
            points = [(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps)
                      for i in range(steps + 1)]
            points = [(x, y) for x, y in points if inside(inner, x, y)]
            crossed += bool(points)
            for x, y in points:
                r, g, b = pixel(int(x), int(y))
                line_like = max(r, g, b) - min(r, g, b) < 40 and (r + g + b) / 3 < 200
                assert not line_like, "a pair line shows in the label box %s at %.1f,%.1f" % (
                    box, x, y)
    assert crossed > 10, crossed


@case
def the_pin_panel_stays_beside_the_pin_clear_of_the_legend(program, make_design):
    page = draw(program, os.path.join(WORK, "sample.html"))
    for fragment in ("#find=A26", "#find=AF26", "#find=A1", "#find=N14"):
        layout = page_layout(page, fragment, 1400, 900)
        details, found = layout["details"], layout["found"]
        assert details and found, fragment
        assert apart(details, layout["legendPane"]), (fragment, details, layout["legendPane"])
        assert within(details, layout["drawingPane"]), (fragment, details)
        assert apart(details, found), (fragment, details, found)


@case
def a_found_pin_shows_with_its_row_and_column_headers(program, make_design):
    page = draw(program, os.path.join(WORK, "sample.html"))
    for fragment, row, column in (("#find=AF26", "AF", "26"), ("#find=A26", "A", "26"),
                                  ("#find=N14", "N", "14"), ("#find=AF1", "AF", "1")):
        layout = page_layout(page, fragment, 1024, 600)
        found, view = layout["found"], layout["drawingPane"]
        assert within(found, view), (fragment, found, view)
        headers = {h[0]: h[1:] for h in layout["headers"]}
        # The row's letters left of the pin, level with it; the column's number above it.
        box = headers[row]
        assert within(box, view) and box[0] + box[2] <= found[0], (fragment, box, found)
        assert found[1] <= box[1] + box[3] / 2 <= found[1] + found[3], (fragment, box, found)
        box = headers[column]
        assert within(box, view) and box[1] + box[3] <= found[1], (fragment, box, found)
        assert found[0] <= box[0] + box[2] / 2 <= found[0] + found[2], (fragment, box, found)


@case
def legend_and_violations_stay_reachable_at_common_window_sizes(program, make_design):
    page = draw(program, os.path.join(WORK, "sample.html"))
    for width, height in ((1024, 768), (1280, 720), (1366, 768), (1920, 1080)):
        layout = page_layout(page, "", width, height)
        window = [0, 0, width, height]
        for pane in ("drawingPane", "legendPane"):
            assert within(layout[pane], window), (width, height, pane, layout[pane])
        # Wide enough to read, and what it cannot show it scrolls to.
        assert layout["legendPane"][2] >= 400, (width, layout["legendPane"])
        for full, shown, overflow in layout["legendScroll"]:
            assert full <= shown or overflow in ("auto", "scroll"), (width, height, full, shown)


def overlaps(boxes):
    """The pairs of boxes that overlap by more than a hair."""
    epsilon = 0.01
    order = sorted(boxes, key=lambda b: b[0])
    found = []
    for i, a in enumerate(order):
        for b in order[i + 1:]:
            if b[0] >= a[0] + a[2] - epsilon:
                break
            if b[1] < a[1] + a[3] - epsilon and a[1] < b[1] + b[3] - epsilon:
                found.append((a, b))
    return found


@case
def no_label_overlaps_another_from_64_to_2000_pins(program, make_design):
    designs = [generated(make_design, n, n * 6 // 10) for n in (64, 484, 2000)]
    designs.append(numbered(make_design, 64))
    for design in designs:
        name = os.path.basename(design)
        page = draw(program, os.path.join(WORK, name + ".html"), design)
        drawing = read_drawing(draw(program, os.path.join(WORK, name + ".svg"), design))
        dom, log = chromium(url(page), "--dump-dom", page_window(drawing))
        assert not console_messages(log), (name, console_messages(log))
        labels = layout_of(dom)["labels"]
        assert len(labels) == len(drawing.pins), (name, len(labels), len(drawing.pins))
        assert all(box[2] > 0 and box[3] > 0 for box in labels), name
        found = overlaps(labels)
        assert not found, "%s: %d labels overlap, e.g. %s" % (name, len(found), found[:3])


# ---- the README picture ----

def picture_case(program, hash_file):
    svg = draw(program, os.path.join(WORK, "sample.svg"))
    with open(svg, "rb") as source:
        now = hashlib.sha256(source.read()).hexdigest()
    with open(hash_file) as source:
        recorded = source.read().split()[0]
    assert now == recorded, ("the README picture was drawn from another SVG: run "
                             "scripts/draw-sample-picture (recorded %s, now %s)" % (recorded, now))


def main():
    kind, program = sys.argv[1], sys.argv[2]
    if kind == "picture":
        selected = [lambda p, _: picture_case(p, sys.argv[3])]
    else:
        browser = {the_console_check_sees_a_message,
                   sample_picture_and_page_show_each_bank_in_its_legend_colour,
                   long_pair_lines_pass_under_the_labels,
                   the_pin_panel_stays_beside_the_pin_clear_of_the_legend,
                   a_found_pin_shows_with_its_row_and_column_headers,
                   legend_and_violations_stay_reachable_at_common_window_sizes,
                   find_in_the_address_highlights_the_signal_or_pin,
                   no_label_overlaps_another_from_64_to_2000_pins}
        selected = [c for c in CASES if (c in browser) == (kind == "browser")]
    passed = failed = 0
    try:
        for test in selected:
            try:
                test(program, sys.argv[3])
                passed += 1
            except Exception:  # a failed case is reported and the others still run
                failed += 1
                print("FAILED %s" % getattr(test, "__name__", kind))
                traceback.print_exc()
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
