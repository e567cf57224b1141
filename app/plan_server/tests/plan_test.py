#!/usr/bin/env python3
"""Tests of `fpga-query plan` run on the program itself.

    plan_test.py server PROGRAM            the command and its server, without a browser
    plan_test.py browser PROGRAM           the planner page in headless chromium
    plan_test.py picture PROGRAM CHIPDB OUTPUT
                                           the README's picture: an iCE40-HX1K design mid-plan

Each case works on copies of the shipped samples in a folder of its own. Ends with the line
"N passed, N failed" and exits 1 when a case failed.
"""
import contextlib
import http.client
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "..", "..", "samples")
WORK = tempfile.mkdtemp(prefix="plan_test_")
CASES = {"server": [], "browser": []}
ADDRESS = re.compile(r"^http://127\.0\.0\.1:([0-9]+)/\?token=([0-9a-f]{32})\n$")


def case(kind):
    def register(function):
        CASES[kind].append(function)
        return function
    return register


def copy_of(sample, name=None):
    """A copy of the shipped sample `sample` in a folder of its own."""
    folder = tempfile.mkdtemp(dir=WORK)
    path = os.path.join(folder, name or sample)
    shutil.copy(os.path.join(SAMPLES, sample), path)
    return path


def edited(sample, edit):
    """A copy of `sample` changed by `edit`, which takes the design's JSON."""
    path = copy_of(sample)
    with open(path) as source:
        design = json.load(source)
    edit(design)
    with open(path, "w") as out:
        json.dump(design, out)
    return path


class Planner:
    """`fpga-query --design DESIGN plan` running, its address read from its first line."""

    def __init__(self, program, design, *arguments):
        self.process = subprocess.Popen([program, "--design", design, "plan"] + list(arguments),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.line = self.process.stdout.readline()
        match = ADDRESS.match(self.line)
        assert match, "the first line is not the address: %r (%s)" % (
            self.line, self.process.stderr.read() if self.process.poll() is not None else "")
        self.port = int(match.group(1))
        self.token = match.group(2)
        self.url = self.line.strip()

    def request(self, method, path, body=None, headers=None):
        """The status and JSON answer of a request with the token in its header."""
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        sent = {"X-Plan-Token": self.token}
        sent.update(headers or {})
        connection.request(method, path, body=None if body is None else json.dumps(body),
                           headers=sent)
        response = connection.getresponse()
        text = response.read().decode()
        connection.close()
        return response.status, json.loads(text) if text else None

    def stop(self, how=signal.SIGTERM):
        """Sends `how`; returns the exit status, the rest of standard output and the error."""
        self.process.send_signal(how)
        out, err = self.process.communicate(timeout=30)
        return self.process.returncode, out, err

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        if self.process.poll() is None:
            self.process.kill()
            self.process.communicate()


def run(*arguments):
    return subprocess.run(list(arguments), capture_output=True, text=True)


# ---- without a browser ----

@case("server")
def the_address_is_the_one_line_of_output_and_the_token_is_shown_nowhere_else(program):
    design = copy_of("sample-design.json")
    with Planner(program, design) as planner:
        connection = http.client.HTTPConnection("127.0.0.1", planner.port, timeout=30)
        connection.request("GET", "/?token=" + planner.token)
        response = connection.getresponse()
        page = response.read().decode()
        assert response.status == 200, response.status
        assert "connect-src 'self'" in page and "default-src 'none'" in page
        assert planner.token not in page
        status, answer = planner.request("GET", "/api/plan", headers={"X-Plan-Token": "0" * 32})
        assert status == 403 and "error" in answer, (status, answer)
        status, answer = planner.request("GET", "/api/plan",
                                         headers={"Host": "rebound.example:%d" % planner.port})
        assert status == 403, status
        status, state = planner.request("GET", "/api/plan")
        assert status == 200 and state["version"] >= 0, status
        code, out, err = planner.stop()
    assert code == 0, (code, err)
    assert out == "", out
    assert planner.token not in err, err
    assert "no unsaved changes" in err, err


@case("server")
def changes_left_unsaved_are_named_on_stopping_with_the_journal_that_keeps_them(program):
    design = copy_of("sample-design.json")
    with Planner(program, design) as planner:
        _, state = planner.request("GET", "/api/plan")
        status, answer = planner.request("POST", "/api/change", {
            "version": state["version"], "change": {"kind": "move", "signal": "led[6]",
                                                    "pin": "F10"}})
        assert status == 200, (status, answer)
        code, _, err = planner.stop(signal.SIGINT)
    assert code == 0, (code, err)
    assert "1 unsaved change is kept in the journal" in err, err
    assert os.path.dirname(design) in err, err


@case("server")
def a_port_in_use_is_a_usage_error(program):
    taken = socket.socket()
    taken.bind(("127.0.0.1", 0))
    taken.listen()
    port = taken.getsockname()[1]
    try:
        result = subprocess.run([program, "--design", copy_of("sample-design.json"), "plan",
                                 "--port", str(port)], capture_output=True, text=True, timeout=30)
    finally:
        taken.close()
    assert result.returncode == 2, (result.returncode, result.stderr)
    assert result.stdout == "", result.stdout
    assert ("plan --port %d: 127.0.0.1:%d is in use" % (port, port)) in result.stderr, \
        result.stderr


# ---- in a browser ----

def open_page(browser, planner):
    page = browser.open(planner.url)
    page.wait("Number(document.body.dataset.answers || 0) >= 1 && "
              "document.querySelectorAll('#signals li').length > 0")
    return page


@contextlib.contextmanager
def planning(program, browser, design):
    """`fpga-query plan` on `design` with a page open on it: (planner, page)."""
    with Planner(program, design) as planner:
        yield planner, open_page(browser, planner)


def pin_state(page, number):
    """[ringed, placed, label] of the pin `number` as the page draws it."""
    return page.evaluate(
        "(function (g) { return [g.classList.contains('violated') &&"
        " getComputedStyle(g.querySelector('.ring')).display !== 'none',"
        " !g.querySelector('.hole'), g.querySelector('text.label').textContent]; })"
        "(document.querySelector('.pin[data-number=\"%s\"]'))" % number)


def signal_item(name):
    return "#signals li[data-signal=%s]" % json.dumps(name, ensure_ascii=False)


def pin_element(number):
    return ".pin[data-number=%s]" % json.dumps(number)


def click_button(page, button):
    before = page.answers()
    page.click(page.centre("#" + button))
    page.settle(before)


def drag_onto(page, source, target):
    """Drags the element `source` onto `target` (selectors) and waits for the answer."""
    before = page.answers()
    page.drag(page.centre(source), page.centre(target))
    page.settle(before)


def press_enter_on(page, selector, answered=False):
    """Focuses `selector` and presses Enter; with `answered`, waits for the server's answer."""
    page.evaluate("document.querySelector(%s).focus()" % json.dumps(selector))
    before = page.answers()
    page.key("Enter")
    if answered:
        page.settle(before)


def text(page, element_id):
    return page.evaluate("document.getElementById(%s).textContent" % json.dumps(element_id))


def quiet(page):
    messages = page.console()
    assert not messages, messages


@case("browser")
def a_signal_dragged_off_a_shared_pin_ends_its_ring_and_undo_brings_it_back(program, browser):
    with planning(program, browser, copy_of("sample-design.json")) as (planner, page):
        assert pin_state(page, "F9")[0], "led[5] and led[6] share F9: it is ringed"
        assert pin_state(page, "F10") == [False, False, "F10"], pin_state(page, "F10")
        drag_onto(page, signal_item("led[6]"), pin_element("F10"))
        assert pin_state(page, "F9") == [False, True, "led[5]"], pin_state(page, "F9")
        assert pin_state(page, "F10") == [False, True, "led[6]"], pin_state(page, "F10")
        assert text(page, "unsaved") == "1 unsaved change"
        page.evaluate("(function (f) { f.value = 'led[6]'; f.dispatchEvent(new Event('input')); })"
                      "(document.getElementById('find'))")
        assert page.evaluate("Array.from(document.querySelectorAll('.pin.found'),"
                             " function (g) { return g.dataset.number; })") == ["F10"]
        click_button(page, "undo")
        assert pin_state(page, "F9") == [True, True, "led[5] +1"], pin_state(page, "F9")
        assert pin_state(page, "F10") == [False, False, "F10"], pin_state(page, "F10")
        click_button(page, "redo")
        assert pin_state(page, "F10") == [False, True, "led[6]"], pin_state(page, "F10")
        quiet(page)


@case("browser")
def keyboards_choose_a_signal_then_a_pin_and_a_pin_then_another_to_swap(program, browser):
    with planning(program, browser, copy_of("sample-design.json")) as (planner, page):
        press_enter_on(page, signal_item("led[6]"))
        assert "led[6] (on F9) chosen" in text(page, "chosen")
        press_enter_on(page, pin_element("F10"), answered=True)
        assert pin_state(page, "F10")[1:] == [True, "led[6]"], pin_state(page, "F10")
        # A placed pin, then a free one: the signal goes over; Escape drops a choice.
        press_enter_on(page, pin_element("F10"))
        press_enter_on(page, pin_element("F2"), answered=True)
        assert pin_state(page, "F2")[1:] == [True, "led[6]"], pin_state(page, "F2")
        assert pin_state(page, "F10")[1:] == [False, "F10"], pin_state(page, "F10")
        press_enter_on(page, pin_element("F2"))
        page.key("Escape")
        assert page.evaluate("document.getElementById('chosen-bar').hidden")
        # Dragged from its pin back onto the list: unplaced.
        drag_onto(page, pin_element("F2"), "#signals")
        assert pin_state(page, "F2")[1:] == [False, "F2"], pin_state(page, "F2")
        assert "unplaced" in page.evaluate(
            "document.querySelector(%s).textContent" % json.dumps(signal_item("led[6]")))
        quiet(page)


@case("browser")
def the_rest_placed_and_saved_makes_a_file_that_checks_clean(program, browser):
    def unplace_three(design):
        for signal in design["design"]["signals"][:3]:
            del signal["pin"]
    design = edited("clean-design.json", unplace_three)
    with open(design) as source:
        before_save = source.read()
    with planning(program, browser, design) as (planner, page):
        assert "3 unplaced" in text(page, "signal-count")
        click_button(page, "place-rest")
        assert "0 unplaced" in page.evaluate(
            "document.getElementById('signal-count').textContent"), page.evaluate(
            "document.getElementById('message').textContent")
        assert text(page, "message") == \
            "Placed 3 signals."
        click_button(page, "save")
        assert text(page, "unsaved") == "no unsaved changes"
        assert page.evaluate("document.getElementById('disk-newer').hidden")
        # Another program writes the file: the page says so once it is shown again.
        with open(design) as source:
            saved = source.read()
        with open(design, "w") as out:
            out.write(saved + "\n")
        before = page.answers()
        page.evaluate("document.dispatchEvent(new Event('visibilitychange'))")
        page.settle(before)
        assert not page.evaluate("document.getElementById('disk-newer').hidden")
        quiet(page)
    assert saved != before_save, "the file did not change"
    result = run(program, "--design", design, "check")
    assert result.returncode == 0, result.stdout + result.stderr


@case("browser")
def a_bank_supply_is_edited_and_a_value_that_is_no_voltage_refused(program, browser):
    with planning(program, browser, copy_of("sample-design.json")) as (planner, page):
        field = "#banks input[data-bank=\"16\"]"
        for value, fault in (("abc", True), ("1.8", False)):
            before = page.answers()
            page.evaluate("(function (i) { i.value = %s; i.dispatchEvent(new Event('change')); })"
                          "(document.querySelector('%s'))" % (json.dumps(value), field))
            page.settle(before)
            assert page.evaluate("document.getElementById('message').classList.contains('fault')"
                                 ) == fault, value
            assert page.evaluate("document.querySelector('%s').value" % field) == \
                ("" if fault else value), value
        page.wait("document.getElementById('unsaved').textContent === '1 unsaved change'")
        _, state = planner.request("GET", "/api/plan")
        assert {"bank": "16", "supply": "1.8"} in state["design"]["banks"], state["design"]["banks"]
        quiet(page)


@case("browser")
def a_change_from_a_stale_page_is_refused_and_that_page_reloads_the_plan(program, browser):
    design = copy_of("sample-design.json")
    with Planner(program, design) as planner:
        first = open_page(browser, planner)
        second = open_page(browser, planner)
        drag_onto(first, signal_item("led[6]"), pin_element("F10"))
        drag_onto(second, signal_item("led[5]"), pin_element("F12"))
        assert "changed from another page" in second.evaluate(
            "document.getElementById('message').textContent")
        assert pin_state(second, "F10")[1:] == [True, "led[6]"], pin_state(second, "F10")
        assert pin_state(second, "F12")[1:] == [False, "F12"], pin_state(second, "F12")
        assert second.evaluate("document.body.dataset.version") == \
            first.evaluate("document.body.dataset.version")
        _, state = planner.request("GET", "/api/plan")
        assert state["unsaved"] == 1, state["unsaved"]
        quiet(first)
        quiet(second)


@case("browser")
def a_killed_servers_journal_is_offered_by_the_next_run_and_replayed(program, browser):
    design = copy_of("sample-design.json")
    with planning(program, browser, design) as (planner, page):
        drag_onto(page, signal_item("led[6]"), pin_element("F10"))
        planner.stop(signal.SIGKILL)
        quiet(page)
    with planning(program, browser, design) as (planner, page):
        assert not page.evaluate("document.getElementById('journal').hidden")
        assert "1 change" in text(page, "journal-text")
        assert pin_state(page, "F10")[1] is False
        # Nothing else is done before the journal is replayed or discarded.
        drag_onto(page, signal_item("led[5]"), pin_element("F12"))
        assert "replay or discard them first" in text(page, "message"), text(page, "message")
        assert pin_state(page, "F12")[1] is False
        click_button(page, "journal-replay")
        assert pin_state(page, "F10")[1:] == [True, "led[6]"], pin_state(page, "F10")
        assert page.evaluate("document.getElementById('journal').hidden")
        assert text(page, "unsaved") == "1 unsaved change"
        quiet(page)


@case("browser")
def names_from_the_design_reach_the_page_as_text_only(program, browser):
    markup = "<img src=x onerror=alert(1)>\u202egnp"

    def rename(design):
        for signal in design["design"]["signals"]:
            if signal["name"] == "led[0]":
                signal["name"] = markup
    design = edited("sample-design.json", rename)
    with planning(program, browser, design) as (planner, page):
        assert page.evaluate("document.querySelectorAll('img').length") == 0
        shown = page.evaluate("document.querySelector(%s).textContent"
                              % json.dumps(signal_item(markup) + " .signal-name"))
        assert shown == "<img src=x onerror=alert(1)>\\u202egnp", shown
        drag_onto(page, signal_item(markup), pin_element("F10"))
        assert pin_state(page, "F10")[2] == "<img src=x onerror=alert(1)>\\u202egnp"
        assert page.evaluate("document.querySelectorAll('img').length") == 0
        quiet(page)


# ---- the README's picture ----

def picture(program, chipdb, output):
    """An iCE40-HX1K TQ144 design of the shipped placement file, with three more signals to
    place: one dragged onto a pin, two left in the list, the LVDS input of bank 0 ringed."""
    design = os.path.join(tempfile.mkdtemp(dir=WORK), "ice40-hx1k.json")
    result = run(program, "import", "--chipdb", os.path.join(chipdb, "chipdb-1k.txt"),
                 "--package", "tq144", "--vendor", "Lattice", "--tool", "icestorm",
                 "--family", "iCE40", "--device", "HX1K", "--bank-supply", "0=3.3",
                 "--bank-supply", "1=3.3", "--bank-supply", "2=3.3", "--bank-supply", "3=2.5",
                 "--placement", os.path.join(SAMPLES, "ice40-hx1k.pcf"), "-o", design)
    assert result.returncode == 0, result.stderr
    with open(design) as source:
        document = json.load(source)
    led = next(s for s in document["design"]["signals"] if s["name"] == "led[0]")
    for name in ("led[2]", "uart_tx", "uart_rx"):
        added = {k: v for k, v in led.items() if k != "pin"}
        added["name"] = name
        if "hdlName" in added:
            added["hdlName"] = name
        document["design"]["signals"].append(added)
    with open(design, "w") as out:
        json.dump(document, out)
    from devtools import Browser
    with Browser() as browser, Planner(program, design) as planner:
        page = open_page(browser, planner)
        # The window as large as the whole package beside the planner's pane.
        width, height = page.evaluate(
            "(function (s, p) { return [s.width.baseVal.value + p.offsetWidth + 40,"
            " s.height.baseVal.value + s.getBoundingClientRect().top + 20]; })"
            "(document.getElementById('package'), document.getElementById('legend'))")
        page.call("Emulation.setDeviceMetricsOverride", {
            "width": int(width), "height": int(height), "deviceScaleFactor": 1, "mobile": False})
        drag_onto(page, signal_item("led[2]"), pin_element("97"))
        page.click(page.centre(signal_item("uart_tx")))
        page.evaluate("document.activeElement.blur()")
        page.evaluate("document.getElementById('drawing').scrollTo(0, 0)")
        page.evaluate("document.getElementById('legend').scrollTo(0, 0)")
        quiet(page)
        page.screenshot(output)

def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("server", "browser", "picture"):
        sys.exit(__doc__)
    kind, program = sys.argv[1], sys.argv[2]
    if kind == "picture":
        picture(program, sys.argv[3], sys.argv[4])
        return
    passed = failed = 0
    browser = None
    try:
        if kind == "browser":
            from devtools import Browser
            browser = Browser()
        for function in CASES[kind]:
            try:
                function(*((program,) if browser is None else (program, browser)))
                print("ok   " + function.__name__)
                passed += 1
            except Exception:
                print("FAIL " + function.__name__)
                traceback.print_exc(file=sys.stdout)
                failed += 1
    finally:
        if browser:
            browser.close()
        shutil.rmtree(WORK, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
