"""Headless chromium driven over its DevTools protocol (Debian's chromium and
python3-websockets): pages opened, scripts evaluated, real mouse and key input, screenshots,
and every console message, script exception and browser log entry of each page kept.

    with Browser() as browser:
        page = browser.open("http://127.0.0.1:8000/?token=...")
        page.wait("document.body.dataset.answers >= 1")
        page.drag(page.centre("#signals li"), page.centre(".pin[data-number='F10']"))
        assert not page.console()
"""
import asyncio
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import time

import websockets


class Browser:
    def __init__(self, width=1400, height=900):
        binary = shutil.which("chromium")
        assert binary, "chromium is not installed (scripts/setup installs it)"
        self.profile = tempfile.mkdtemp(prefix="plan_browser_")
        arguments = [binary, "--headless", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                     "--force-device-scale-factor=1", "--force-color-profile=srgb",
                     "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                     "--window-size=%d,%d" % (width, height), "about:blank"]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        address = None
        deadline = time.time() + 60
        while address is None and time.time() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                break
            match = re.search(r"DevTools listening on (ws://\S+)", line)
            if match:
                address = match.group(1)
        assert address, "chromium did not open its DevTools port"
        self.loop = asyncio.new_event_loop()
        asyncio.set_event_loop(self.loop)
        self.socket = self.loop.run_until_complete(websockets.connect(address, max_size=None))
        self.next_id = 0
        self.pending = {}
        self.events = []
        self.reader = self.loop.create_task(self._read())

    async def _read(self):
        async for text in self.socket:
            message = json.loads(text)
            if "id" in message and message["id"] in self.pending:
                future = self.pending.pop(message["id"])
                if "error" in message:
                    future.set_exception(RuntimeError(json.dumps(message["error"])))
                else:
                    future.set_result(message.get("result", {}))
            else:
                self.events.append(message)

    def call(self, method, params=None, session=None, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        future = self.loop.create_future()
        self.pending[self.next_id] = future
        self.loop.run_until_complete(self.socket.send(json.dumps(message)))
        return self.loop.run_until_complete(asyncio.wait_for(future, timeout))

    def pause(self, seconds):
        """Lets the browser's messages come in for `seconds`."""
        self.loop.run_until_complete(asyncio.sleep(seconds))

    def open(self, url):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})
        page = Page(self, session["sessionId"], target)
        for domain in ("Page", "Runtime", "Log"):
            page.call(domain + ".enable")
        page.navigate(url)
        return page

    def close(self):
        try:
            self.loop.run_until_complete(self.socket.close())
        finally:
            self.process.kill()
            self.process.wait()
            self.reader.cancel()
            self.loop.close()
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()


class Page:
    def __init__(self, browser, session, target):
        self.browser = browser
        self.session = session
        self.target = target

    def call(self, method, params=None, timeout=30):
        return self.browser.call(method, params, self.session, timeout)

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})
        self.wait("document.readyState === 'complete'")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, json.dumps(result["exceptionDetails"])))
        return result["result"].get("value")

    def wait(self, expression, timeout=20):
        """Waits until `expression` is true in the page; fails naming it when it never is."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.evaluate(expression):
                    return
            except RuntimeError:
                pass
            self.browser.pause(0.05)
        raise AssertionError("the page never came to: " + expression)

    def answers(self):
        """How many answers of the server the page has handled."""
        return int(self.evaluate("document.body.dataset.answers || '0'"))

    def settle(self, before):
        """Waits until the page has handled an answer more than `before`."""
        self.wait("Number(document.body.dataset.answers || 0) > %d" % before)

    def centre(self, selector):
        """The centre of the first element matching `selector`, scrolled into view."""
        box = self.evaluate(
            "(function (e) { e.scrollIntoView({block: 'center', inline: 'center'});"
            " var b = e.getBoundingClientRect(); return [b.left + b.width / 2,"
            " b.top + b.height / 2]; })(document.querySelector(%s))" % json.dumps(selector))
        return box

    def mouse(self, kind, point, buttons=0):
        self.call("Input.dispatchMouseEvent", {
            "type": kind, "x": point[0], "y": point[1], "button": "left",
            "buttons": buttons, "clickCount": 1 if kind != "mouseMoved" else 0,
            "pointerType": "mouse"})

    def click(self, point):
        self.mouse("mousePressed", point, 1)
        self.mouse("mouseReleased", point, 0)

    def drag(self, start, end, steps=8):
        self.mouse("mouseMoved", start)
        self.mouse("mousePressed", start, 1)
        for step in range(1, steps + 1):
            point = [start[i] + (end[i] - start[i]) * step / steps for i in range(2)]
            self.call("Input.dispatchMouseEvent", {
                "type": "mouseMoved", "x": point[0], "y": point[1], "button": "left",
                "buttons": 1, "pointerType": "mouse"})
        self.mouse("mouseReleased", end, 0)

    def key(self, key, code=None):
        """Presses and releases `key` ("Enter", " ", "Escape") on the focused element."""
        text = key if len(key) == 1 else ("\r" if key == "Enter" else "")
        for kind in ("keyDown", "keyUp"):
            params = {"type": kind, "key": key, "code": code or key}
            if kind == "keyDown" and text:
                params["text"] = text
            if key == "Enter":
                params["windowsVirtualKeyCode"] = 13
            self.call("Input.dispatchKeyEvent", params)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def console(self):
        """What the page wrote to the console, the exceptions it threw and the browser's log
        entries about it (a content security policy report among them), as texts. Entries of
        the network, which say that a request was answered with an error status, are left out:
        the tests look at what the page made of those answers."""
        messages = []
        for event in self.browser.events:
            if event.get("sessionId") != self.session:
                continue
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.consoleAPICalled":
                messages.append("console.%s: %s" % (params["type"], " ".join(
                    str(a.get("value", a.get("description", ""))) for a in params["args"])))
            elif method == "Runtime.exceptionThrown":
                messages.append("exception: " + json.dumps(params["exceptionDetails"]))
            elif method == "Log.entryAdded" and params["entry"].get("source") != "network":
                messages.append("log: " + params["entry"].get("text", ""))
        return messages
