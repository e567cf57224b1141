(function () {
  'use strict';
  var drawing = document.getElementById('drawing');
  var svg = document.getElementById('package');
  var legend = document.getElementById('legend');
  var pins = Array.prototype.slice.call(drawing.querySelectorAll('.pin'));
  var details = document.getElementById('details');
  var input = document.getElementById('find');
  var status = document.getElementById('find-status');
  var rowHeaders = svg.querySelector('.row-headers');
  var columnHeaders = svg.querySelector('.column-headers');
  var corner = svg.querySelector('.header-corner');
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
  // A page that moves signals says so with the event "pins-changed" on the drawing.
  drawing.addEventListener('pins-changed', function () { keys = pins.map(names); });
  // The ball grid's row and column headers stay at the pane's edges as the drawing scrolls.
  function keepHeaders() {
    var view = drawing.getBoundingClientRect();
    var box = svg.getBoundingClientRect();
    if (!rowHeaders) return;
    var x = Math.max(0, view.left - box.left);
    var y = Math.max(0, view.top - box.top - Number(corner.getAttribute('y')));
    rowHeaders.setAttribute('transform', 'translate(' + x + ' 0)');
    columnHeaders.setAttribute('transform', 'translate(0 ' + y + ')');
    corner.setAttribute('transform', 'translate(' + x + ' ' + y + ')');
  }
  drawing.addEventListener('scroll', keepHeaders);
  // The pin's row of the pin table in a panel beside it (on its right, else on its left), in
  // the drawing's pane, so that it never covers the legend or the violation list.
  function show(pin) {
    details.textContent = row(pin);
    var view = drawing.getBoundingClientRect();
    var cell = pin.getBoundingClientRect();
    var panel = details.getBoundingClientRect();
    var left = cell.right + 8;
    if (left + panel.width > view.right - 4) left = cell.left - 8 - panel.width;
    left = Math.max(left, view.left + 4);
    var top = Math.max(view.top + 4, Math.min(cell.top, view.bottom - panel.height - 4));
    details.style.left = (left - view.left + drawing.scrollLeft) + 'px';
    details.style.top = (top - view.top + drawing.scrollTop) + 'px';
  }
  drawing.addEventListener('mouseover', function (event) {
    var pin = event.target.closest('.pin');
    if (pin) show(pin);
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
      keepHeaders();
      show(found[0]);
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
  // The layout, for tools and tests: boxes in the window as [x, y, width, height].
  function rect(element) {
    var b = element.getBoundingClientRect();
    return [b.left, b.top, b.width, b.height];
  }
  function origin(element) {
    var b = element.getBoundingClientRect();
    var view = element.viewBox.baseVal;
    return [b.left + window.scrollX - view.x, b.top + window.scrollY - view.y];
  }
  var found = drawing.querySelector('.pin.found');
  var layout = {
    origin: origin(svg),
    legendOrigin: legend.querySelector('svg') ? origin(legend.querySelector('svg')) : null,
    labels: [],
    window: [window.innerWidth, window.innerHeight],
    drawingPane: rect(drawing),
    legendPane: rect(legend),
    legendScroll: [[legend.scrollWidth, legend.clientWidth, getComputedStyle(legend).overflowX],
      [legend.scrollHeight, legend.clientHeight, getComputedStyle(legend).overflowY]],
    details: details.textContent ? rect(details) : null,
    found: found ? rect(found) : null,
    headers: Array.prototype.map.call(svg.querySelectorAll('text.header'), function (h) {
      return [h.textContent].concat(rect(h));
    })
  };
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
