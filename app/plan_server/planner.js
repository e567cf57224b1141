(function () {
  'use strict';
  // The plan lives in the server: this script reads it (GET /api/plan), sends each change the
  // user makes with the version it was made on, and redraws from the answers. The token of
  // the page's address goes with every request, in a header.
  var token = new URLSearchParams(location.search).get('token') || '';
  var byId = function (id) { return document.getElementById(id); };
  var drawing = byId('drawing');
  var message = byId('message');
  var signalList = byId('signals');
  var filters = {name: byId('filter-name'), bank: byId('filter-bank'),
    standard: byId('filter-standard'), state: byId('filter-state')};
  var bankColours = {};
  JSON.parse(byId('planner-banks').textContent).forEach(function (b) {
    bankColours[b.bank] = b.colour;
  });
  // The most signals the list shows at once; the filters narrow a longer list.
  var listLimit = 500;

  var pinOf = {};   // pin number -> its <g class="pin">
  var pinHead = {}; // pin number -> the pin's own lines of its panel, without its signals'
  Array.prototype.forEach.call(drawing.querySelectorAll('.pin'), function (g) {
    var number = g.getAttribute('data-number');
    pinOf[number] = g;
    g.setAttribute('tabindex', '0');
    g.setAttribute('role', 'button');
    var title = g.querySelector('title');
    pinHead[number] = title ? title.textContent.split('\n').slice(0, 8).join('\n') : number;
  });

  var state = null;   // the last whole state read, kept up to date by the answers
  var signals = {};   // signal name -> its record of state.design.signals
  var pins = {};      // pin number -> its record of state.design.pins
  var chosen = null;  // {signal: name} or {pin: number}, for keyboards and clicks
  var answers = 0;    // answers handled, for tools that wait on the page
  var pinsMoved = false;  // a pin's signals were redrawn since the search last learnt them

  // A name as the drawing writes it: control characters, bidirectional controls and
  // non-characters made visible, so that no name displays as another.
  function visible(text) {
    return String(text).replace(/[\u0000-\u0008\u000b-\u001f\u007f]/g, function (c) {
      return '\\x' + ('0' + c.charCodeAt(0).toString(16).toUpperCase()).slice(-2);
    }).replace(/[\u202a-\u202e\u2066-\u2069\ufdd0-\ufdef\ufffe\uffff]/g, function (c) {
      return '\\u' + c.charCodeAt(0).toString(16);
    });
  }
  function element(tag, className, text) {
    var e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function say(text, fault) {
    message.textContent = text;
    message.classList.toggle('fault', !!fault);
  }
  function plural(count, word) {
    return count + ' ' + word + (count === 1 ? '' : 's');
  }

  // --- Requests ---

  var queue = Promise.resolve();
  // Runs `job` after the requests before it have been answered, so that each carries the
  // version the previous answer left.
  function enqueue(job) {
    queue = queue.then(job).catch(function (e) {
      say('The server did not answer (' + e.message + '): is `fpga-query plan` still running?',
        true);
    }).then(function () {
      answers += 1;
      document.body.setAttribute('data-answers', String(answers));
    });
    return queue;
  }
  function send(method, path, body) {
    var options = {method: method, headers: {'X-Plan-Token': token}, cache: 'no-store',
      credentials: 'omit'};
    if (body !== undefined) {
      options.headers['Content-Type'] = 'application/json';
      options.body = JSON.stringify(body);
    }
    return fetch(path, options).then(function (response) {
      return response.json().then(function (data) { return {status: response.status, data: data}; });
    });
  }
  function loadPlan() {
    return send('GET', '/api/plan').then(function (answer) {
      if (answer.status !== 200) return refused(answer);
      applyWhole(answer.data);
    });
  }
  // Sends a POST of the plan with the current version; `done` takes a successful answer.
  function post(path, extra, done) {
    enqueue(function () {
      var body = {version: state.version};
      Object.keys(extra || {}).forEach(function (k) { body[k] = extra[k]; });
      return send('POST', path, body).then(function (answer) {
        if (answer.status === 200) return done(answer.data);
        if (answer.status === 409) {
          return loadPlan().then(function () {
            say(state.journal ? 'The journal holds changes of an earlier run: replay or ' +
              'discard them first; the change was not made.'
              : 'The plan was changed from another page: this page has reloaded it, and the ' +
              'change was not made.', true);
          });
        }
        return refused(answer);
      });
    });
  }
  // Says why a request was refused; a supply typed in goes back to the plan's.
  function refused(answer) {
    var text = (answer.data && answer.data.error) || 'the server refused the request';
    var reasons = (answer.data && answer.data.reasons) || [];
    say(visible(text + (reasons.length ? ': ' + reasons.join('; ') : '')), true);
    if (state) drawBanks();
  }

  // --- The plan's changes ---

  function moveSignal(name, pin) {
    var signal = signals[name];
    if (!signal) return;
    if (signal.pin && pins[signal.pin]) {
      var before = pins[signal.pin].signals;
      before.splice(before.indexOf(name), 1);
      drawPin(signal.pin);
    }
    signal.pin = pin || '';
    signal.bank = pin && pins[pin] ? pins[pin].bank : '';
    if (pin && pins[pin]) {
      pins[pin].signals.push(name);
      pins[pin].signals.sort();
      drawPin(pin);
    }
  }
  // Takes the counts, flags and violations of a change's answer, then redraws.
  function takeAnswer(data) {
    ['version', 'violations', 'counts', 'undo', 'redo', 'unsaved'].forEach(function (key) {
      if (key in data) state[key] = data[key];
    });
    drawRings();
    drawLists();
    drawStatus();
  }
  function change(kind, fields, done) {
    var c = {kind: kind};
    Object.keys(fields).forEach(function (k) { c[k] = fields[k]; });
    post('/api/change', {change: c}, function (data) {
      done();
      takeAnswer(data);
      say('');
    });
  }
  function move(name, pin) {
    change('move', {signal: name, pin: pin}, function () { moveSignal(name, pin); });
  }
  function swap(a, b) {
    change('swap', {pins: [a, b]}, function () {
      var first = pins[a].signals.slice();
      var second = pins[b].signals.slice();
      first.forEach(function (n) { moveSignal(n, b); });
      second.forEach(function (n) { moveSignal(n, a); });
    });
  }
  function unplace(name) {
    change('unplace', {signal: name}, function () { moveSignal(name, ''); });
  }
  function supply(bank, value) {
    change('supply', {bank: bank, supply: value}, function () {
      state.design.banks.forEach(function (b) { if (b.bank === bank) b.supply = value; });
      drawBanks();
    });
  }
  // An answer that may have changed anything (undo, redo): the whole plan read again.
  function reloadAfter(path) {
    post(path, {}, function () {
      return loadPlan().then(function () { say(''); });
    });
  }

  // --- Drawing ---

  function labelText(number, names) {
    if (names.length === 0) return number;
    return names.length === 1 ? names[0] : names[0] + ' +' + (names.length - 1);
  }
  // Sets the pin's label to `text` on one line, fitted to its cell as the drawing fits it.
  function setLabel(g, text) {
    var label = g.querySelector('text.label');
    var ring = g.querySelector('.ring');
    if (!label || !ring) return;
    var pitch = ring.r.baseVal.value / 0.35;
    var top = ring.cy.baseVal.value - 0.38 * pitch;
    var room = 0.92 * pitch;
    var characters = Math.max(1, Array.from(text).length);
    var size = Math.max(0.15 * pitch, Math.min(0.2 * pitch, room / (characters * 0.61)));
    label.textContent = text;
    label.setAttribute('y', top + 0.9 * pitch);
    label.setAttribute('font-size', size);
    if (characters * 0.61 * size > room) {
      label.setAttribute('textLength', room);
      label.setAttribute('lengthAdjust', 'spacingAndGlyphs');
    } else {
      label.removeAttribute('textLength');
      label.removeAttribute('lengthAdjust');
    }
  }
  // A free pin is hollow: its shape at half size in white, as the drawing makes it.
  function setHollow(g, hollow) {
    var hole = g.querySelector('.hole');
    if (!hollow) {
      if (hole) hole.remove();
      return;
    }
    if (hole) return;
    var shape = g.querySelector('.shape');
    var box = shape.getBBox();
    var x = box.x + box.width / 2;
    var y = box.y + box.height / 2;
    hole = shape.cloneNode(false);
    hole.setAttribute('class', 'hole');
    hole.setAttribute('fill', '#ffffff');
    hole.setAttribute('vector-effect', 'non-scaling-stroke');
    hole.setAttribute('transform', 'translate(' + x + ' ' + y + ') scale(0.5) translate(' +
      (-x) + ' ' + (-y) + ')');
    shape.after(hole);
  }
  function drawPin(number) {
    var g = pinOf[number];
    var pin = pins[number];
    if (!g || !pin) return;
    var names = pin.signals;
    if ((g.getAttribute('data-signals') || '') === names.join('\n')) return;
    pinsMoved = true;
    if (names.length) {
      g.setAttribute('data-signals', names.join('\n'));
    } else {
      g.removeAttribute('data-signals');
    }
    setHollow(g, names.length === 0);
    setLabel(g, visible(labelText(number, names)));
    var title = g.querySelector('title');
    if (title) {
      title.textContent = [pinHead[number]].concat(names.map(function (n) {
        var s = signals[n] || {};
        return 'Signal: ' + visible(n) + (s.ioStandard ? '\nI/O standard: ' + s.ioStandard : '') +
          (s.direction ? '\nDirection: ' + s.direction : '');
      })).join('\n');
    }
  }
  // The pins that each violation rings: the pin it names, else the pins of its signals.
  function ringedPins(violation) {
    if (violation.pin && pinOf[violation.pin]) return [violation.pin];
    return (violation.signal || '').split(', ').map(function (n) {
      return signals[n] ? signals[n].pin : '';
    }).filter(function (p) { return p && pinOf[p]; });
  }
  function violatedSignals() {
    var names = {};
    state.violations.forEach(function (v) {
      (v.signal || '').split(', ').forEach(function (n) { if (n) names[n] = true; });
    });
    return names;
  }
  function drawRings() {
    var ringed = {};
    state.violations.forEach(function (v) {
      ringedPins(v).forEach(function (p) { ringed[p] = true; });
    });
    Object.keys(pinOf).forEach(function (n) {
      pinOf[n].classList.toggle('violated', !!ringed[n]);
    });
    if (pinsMoved) drawing.dispatchEvent(new Event('pins-changed'));
    pinsMoved = false;
  }
  function signalShown(signal, violated) {
    var name = filters.name.value.trim().toLowerCase();
    if (name && signal.signal.toLowerCase().indexOf(name) < 0) return false;
    if (filters.bank.value && signal.bank !== filters.bank.value) return false;
    if (filters.standard.value && signal.ioStandard !== filters.standard.value) return false;
    switch (filters.state.value) {
      case 'placed': return !!signal.pin;
      case 'unplaced': return !signal.pin;
      case 'violated': return !!violated[signal.signal];
      default: return true;
    }
  }
  function drawSignals() {
    var violated = violatedSignals();
    var shown = state.design.signals.filter(function (s) { return signalShown(s, violated); });
    var items = shown.slice(0, listLimit).map(function (s) {
      var item = element('li');
      item.setAttribute('data-signal', s.signal);
      item.setAttribute('tabindex', '0');
      item.classList.toggle('violated', !!violated[s.signal]);
      item.classList.toggle('chosen', !!chosen && chosen.signal === s.signal);
      item.appendChild(element('span', 'signal-name', visible(s.signal)));
      item.appendChild(element('span', 'where', s.pin ? s.pin + ' (bank ' + s.bank + ')' : 'unplaced'));
      item.appendChild(element('span', 'where', s.ioStandard || ''));
      return item;
    });
    if (shown.length > listLimit) {
      items.push(element('li', 'more', (shown.length - listLimit) + ' more: narrow the filters'));
    }
    signalList.replaceChildren.apply(signalList, items);
    byId('signal-count').textContent = '(' + shown.length + ' of ' +
      state.design.signals.length + ', ' +
      state.design.signals.filter(function (s) { return !s.pin; }).length + ' unplaced)';
  }
  function drawViolations() {
    var items = state.violations.map(function (v) {
      var item = element('li', v.severity);
      item.setAttribute('data-pin', v.pin || '');
      item.appendChild(element('span', 'severity', v.severity + ' '));
      item.appendChild(element('span', 'rule', v.rule + ': '));
      item.appendChild(element('span', 'text', visible(v.message)));
      return item;
    });
    byId('violations').replaceChildren.apply(byId('violations'), items);
    byId('violation-count').textContent = '(' + plural(state.counts.errors, 'error') + ', ' +
      plural(state.counts.warnings, 'warning') + ')';
  }
  function drawLists() {
    drawSignals();
    drawViolations();
  }
  function drawBanks() {
    var rows = state.design.banks.map(function (b) {
      var row = element('tr');
      var swatch = element('span', 'swatch');
      swatch.style.background = bankColours[b.bank] || '#cccccc';
      row.appendChild(element('td')).appendChild(swatch);
      row.appendChild(element('td', '', visible(b.bank)));
      var input = element('input');
      input.setAttribute('data-bank', b.bank);
      input.setAttribute('aria-label', 'Supply of bank ' + visible(b.bank));
      input.placeholder = 'unknown';
      input.value = b.supply === null || b.supply === undefined ? '' : b.supply;
      input.addEventListener('change', function () {
        var value = input.value.trim();
        supply(b.bank, value === '' ? null : value);
      });
      row.appendChild(element('td')).appendChild(input);
      return row;
    });
    var body = byId('banks').tBodies[0];
    body.replaceChildren.apply(body, rows);
  }
  // The filters' choices of banks and standards, the choices made kept.
  function drawFilterChoices() {
    var standards = {};
    state.design.signals.forEach(function (s) { if (s.ioStandard) standards[s.ioStandard] = true; });
    var fill = function (select, values) {
      var kept = select.value;
      var options = [select.options[0]].concat(values.map(function (v) {
        var option = element('option', '', visible(v));
        option.value = v;
        return option;
      }));
      select.replaceChildren.apply(select, options);
      select.value = values.indexOf(kept) >= 0 ? kept : '';
    };
    fill(filters.bank, state.design.banks.map(function (b) { return b.bank; }));
    fill(filters.standard, Object.keys(standards).sort());
  }
  function drawStatus() {
    byId('undo').disabled = !state.undo;
    byId('redo').disabled = !state.redo;
    byId('unsaved').textContent = state.unsaved === 0 ? 'no unsaved changes'
      : plural(state.unsaved, 'unsaved change');
    byId('disk-newer').hidden = !state.diskNewer;
    byId('journal').hidden = !state.journal;
    byId('journal-text').textContent = state.journal ? 'The journal holds ' +
      plural(state.journal, 'change') + ' of an earlier run that were never saved.' : '';
    document.body.setAttribute('data-version', String(state.version));
  }
  function drawChosen() {
    var bar = byId('chosen-bar');
    Array.prototype.forEach.call(drawing.querySelectorAll('.pin.chosen'), function (g) {
      g.classList.remove('chosen');
    });
    Array.prototype.forEach.call(signalList.querySelectorAll('li'), function (li) {
      li.classList.toggle('chosen', !!chosen && chosen.signal === li.getAttribute('data-signal'));
    });
    bar.hidden = !chosen;
    if (!chosen) return;
    if (chosen.pin) {
      pinOf[chosen.pin].classList.add('chosen');
      byId('chosen').textContent = 'Pin ' + chosen.pin + ' chosen: choose a pin to swap with.';
    } else {
      var s = signals[chosen.signal];
      byId('chosen').textContent = visible(chosen.signal) + (s.pin ? ' (on ' + s.pin + ')' : '') +
        ' chosen: choose a pin for it.';
    }
  }
  function applyWhole(data) {
    state = data;
    signals = {};
    pins = {};
    state.design.signals.forEach(function (s) { signals[s.signal] = s; });
    state.design.pins.forEach(function (p) {
      p.signals = p.signals || [];
      pins[p.pin] = p;
    });
    if (chosen && !(chosen.signal ? signals[chosen.signal] : pins[chosen.pin])) chosen = null;
    Object.keys(pins).forEach(drawPin);
    drawRings();
    drawFilterChoices();
    drawLists();
    drawBanks();
    drawStatus();
    drawChosen();
  }

  // --- Choosing, for clicks and keyboards: a signal then a pin, or a pin then another ---

  function choose(next) {
    chosen = next;
    drawChosen();
  }
  function chooseSignal(name) {
    choose(chosen && chosen.signal === name ? null : {signal: name});
  }
  function choosePin(number) {
    if (chosen && chosen.signal) {
      var name = chosen.signal;
      choose(null);
      return move(name, number);
    }
    if (chosen && chosen.pin) {
      var from = chosen.pin;
      choose(null);
      if (from !== number) swap(from, number);
      return;
    }
    if (pins[number] && pins[number].signals.length) return choose({pin: number});
    say('Pin ' + number + ' is free: choose a signal first, then the pin.');
  }
  function unplaceChosen() {
    var names = !chosen ? [] : chosen.signal ? [chosen.signal] : pins[chosen.pin].signals.slice();
    choose(null);
    names.forEach(function (n) { if (signals[n].pin) unplace(n); });
  }
  function activate(event, handler) {
    if (event.type === 'keydown' && event.key !== 'Enter' && event.key !== ' ') return;
    if (event.type === 'keydown') event.preventDefault();
    handler();
  }

  // --- Dragging: a signal of the list or a placed pin, onto a pin or back onto the list ---

  var press = null;    // {source: {signal} or {pin}, x, y} while a button is down
  var ghost = null;    // the dragged name beside the pointer
  var target = null;   // the element it would drop on
  var dragged = false; // the press became a drag: its click does nothing
  function dropTargetAt(x, y) {
    var under = document.elementFromPoint(x, y);
    if (!under) return null;
    return under.closest('.pin') || under.closest('#signals');
  }
  function markTarget(next) {
    if (target) target.classList.remove('drop-target');
    target = next;
    if (target) target.classList.add('drop-target');
  }
  function drop(source, onto) {
    if (!onto) return;
    if (onto.id === 'signals') {
      var names = source.signal ? [source.signal] : pins[source.pin].signals.slice();
      return names.forEach(function (n) { if (signals[n].pin) unplace(n); });
    }
    var pin = onto.getAttribute('data-number');
    if (source.signal) return move(source.signal, pin);
    if (source.pin !== pin) swap(source.pin, pin);
  }
  document.addEventListener('pointerdown', function (event) {
    if (event.button !== 0 || !state) return;
    var item = event.target.closest('#signals li[data-signal]');
    var pin = event.target.closest('.pin');
    var source = item ? {signal: item.getAttribute('data-signal')}
      : pin && pins[pin.getAttribute('data-number')] &&
        pins[pin.getAttribute('data-number')].signals.length
        ? {pin: pin.getAttribute('data-number')} : null;
    press = source ? {source: source, x: event.clientX, y: event.clientY} : null;
    dragged = false;
  });
  document.addEventListener('pointermove', function (event) {
    if (!press) return;
    if (!ghost) {
      if (Math.abs(event.clientX - press.x) + Math.abs(event.clientY - press.y) < 6) return;
      ghost = element('div', '', press.source.signal ? visible(press.source.signal)
        : visible(labelText(press.source.pin, pins[press.source.pin].signals)));
      ghost.id = 'drag-ghost';
      document.body.appendChild(ghost);
    }
    ghost.style.left = (event.clientX + 12) + 'px';
    ghost.style.top = (event.clientY + 12) + 'px';
    markTarget(dropTargetAt(event.clientX, event.clientY));
  });
  document.addEventListener('pointerup', function (event) {
    if (!press) return;
    var source = press.source;
    press = null;
    if (!ghost) return;
    ghost.remove();
    ghost = null;
    dragged = true;
    markTarget(null);
    drop(source, dropTargetAt(event.clientX, event.clientY));
  });
  document.addEventListener('pointercancel', function () {
    press = null;
    if (ghost) ghost.remove();
    ghost = null;
    markTarget(null);
  });

  // --- Wiring ---

  ['click', 'keydown'].forEach(function (type) {
    signalList.addEventListener(type, function (event) {
      var item = event.target.closest('li[data-signal]');
      if (!item || (type === 'click' && dragged)) return;
      activate(event, function () { chooseSignal(item.getAttribute('data-signal')); });
    });
    drawing.addEventListener(type, function (event) {
      var pin = event.target.closest('.pin');
      if (!pin || !state || (type === 'click' && dragged)) return;
      activate(event, function () { choosePin(pin.getAttribute('data-number')); });
    });
  });
  document.addEventListener('click', function () { dragged = false; }, true);
  document.addEventListener('keydown', function (event) {
    if (event.key === 'Escape') choose(null);
  });
  byId('violations').addEventListener('click', function (event) {
    var item = event.target.closest('li');
    var find = byId('find');
    if (!item || !item.getAttribute('data-pin')) return;
    find.value = item.getAttribute('data-pin');
    find.dispatchEvent(new Event('input'));
  });
  Object.keys(filters).forEach(function (key) {
    filters[key].addEventListener(key === 'name' ? 'input' : 'change', drawSignals);
  });
  byId('undo').addEventListener('click', function () { reloadAfter('/api/undo'); });
  byId('redo').addEventListener('click', function () { reloadAfter('/api/redo'); });
  byId('unplace').addEventListener('click', unplaceChosen);
  byId('cancel').addEventListener('click', function () { choose(null); });
  byId('place-rest').addEventListener('click', function () {
    // The placement may choose bank supplies too: the whole plan is read again.
    post('/api/place-rest', {}, function (data) {
      return loadPlan().then(function () {
        say('Placed ' + plural(Object.keys(data.placed || {}).length, 'signal') + '.');
      });
    });
  });
  byId('save').addEventListener('click', function () {
    post('/api/save', {}, function (data) {
      state.version = data.version;
      state.unsaved = data.unsaved;
      state.diskNewer = data.diskNewer;
      state.journal = 0;
      drawStatus();
      say('Saved ' + visible(state.design.file) + '.');
    });
  });
  ['replay', 'discard'].forEach(function (action) {
    byId('journal-' + action).addEventListener('click', function () {
      post('/api/journal', {action: action}, function (data) {
        applyWhole(data);
        say(action === 'replay' ? 'The earlier run\'s changes were replayed.'
          : 'The earlier run\'s changes were discarded.');
      });
    });
  });
  // Shown again (its tab chosen after another), the page reads the plan again: the file on
  // disk may have changed meanwhile, and another page may have changed the plan.
  document.addEventListener('visibilitychange', function () {
    if (state && document.visibilityState === 'visible') enqueue(loadPlan);
  });
  enqueue(loadPlan);
})();
