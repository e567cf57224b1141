(function () {
  'use strict';
  var drawing = document.getElementById('drawing');
  var pins = Array.prototype.slice.call(drawing.querySelectorAll('.pin'));
  var details = document.getElementById('details');
  var input = document.getElementById('find');
  var status = document.getElementById('find-status');
  function row(pin) {
    var title = pin.querySelector('title');
    return title ? title.textContent : '';
  }
  function names(pin) {
    var signals = pin.getAttribute('data-signals');
    return [pin.getAttribute('data-number'), pin.getAttribute('data-name')]
      .concat(signals ? signals.split('\n') : []).map(function (n) { return n.toLowerCase(); });
  }
  var keys = pins.map(names);
  drawing.addEventListener('mouseover', function (event) {
    var pin = event.target.closest('.pin');
    if (pin) details.textContent = row(pin);
  });
  drawing.addEventListener('mouseleave', function () { details.textContent = ''; });
  // Exact matches of a pin number, pin name or signal name; when none, those containing it.
  function find(text) {
    var query = text.trim().toLowerCase();
    var exact = function (n) { return n === query; };
    var part = function (n) { return n.indexOf(query) >= 0; };
    var test = keys.some(function (k) { return k.some(exact); }) ? exact : part;
    var found = [];
    pins.forEach(function (pin, i) {
      var hit = query !== '' && keys[i].some(test);
      pin.classList.toggle('found', hit);
      if (hit) found.push(pin);
    });
    drawing.classList.toggle('finding', found.length > 0);
    status.textContent = query === '' ? '' : found.length === 0 ? 'no pin or signal matches'
      : found.length === 1 ? '1 pin' : found.length + ' pins';
    if (found.length > 0) {
      found[0].scrollIntoView({block: 'center', inline: 'center'});
      details.textContent = row(found[0]);
    }
  }
  input.addEventListener('input', function () { find(input.value); });
  function findFromAddress() {
    var match = /^#find=(.*)$/.exec(location.hash);
    if (!match) return;
    var text = match[1];
    try { text = decodeURIComponent(text); } catch (e) { /* taken as written */ }
    input.value = text;
    find(text);
  }
  window.addEventListener('hashchange', findFromAddress);
  findFromAddress();
  var svg = drawing.querySelector('svg');
  var box = svg.getBoundingClientRect();
  var layout = {origin: [box.left + window.scrollX, box.top + window.scrollY], labels: []};
  drawing.querySelectorAll('text.label').forEach(function (label) {
    var b = label.getBBox();
    layout.labels.push([b.x, b.y, b.width, b.height]);
  });
  var report = document.createElement('script');
  report.type = 'application/json';
  report.id = 'drawing-layout';
  report.textContent = JSON.stringify(layout);
  document.body.appendChild(report);
})();
