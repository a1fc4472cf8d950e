// Draws the diagrams of a QUENDO results document embedded in this page.
(function () {
  'use strict';
  var doc = JSON.parse(document.getElementById('quendo-results').textContent);
  var solved = doc.problems.filter(function (p) { return p.ending === 'solved' && p.stations.length > 0; });
  var palette = ['#1f77b4', '#d62728', '#2ca02c', '#ff7f0e', '#9467bd', '#8c564b', '#e377c2', '#17becf'];
  var first = doc.problems.length > 0 ? doc.problems[0] : null;
  var units = first ? first.units : { depth: '', length: '', force: '', moment: '', forcePerLength: '' };

  function el(tag, attrs, text) {
    var e = document.createElement(tag);
    Object.keys(attrs || {}).forEach(function (k) { e.setAttribute(k, attrs[k]); });
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function stageName(p) { return 'stage ' + p.number; }
  function colour(p) { return palette[(p.number - 1) % palette.length]; }
  // Numbers as the report prints them: 1.234E+05.
  function fmt(v) {
    if (v === null || v === undefined) return '';
    return Number(v).toExponential(3).toUpperCase().replace(/E([+-])(\d)$/, 'E$10$2');
  }

  // One depth range for every diagram, so that the diagrams line up.
  var deepest = 0;
  doc.problems.forEach(function (p) {
    p.stations.forEach(function (s) { if (s.depth > deepest) deepest = s.depth; });
    p.pressure.forEach(function (r) { if (r.depth > deepest) deepest = r.depth; });
  });
  var depthRange = [deepest > 0 ? deepest * 1.02 : 1, 0];

  // Excavation level, water levels and tie-backs of every stage, as lines across a diagram.
  function markers() {
    var shapes = [], notes = [];
    function line(depth, dash, color, text) {
      if (depth === null || depth === undefined) return;
      shapes.push({ type: 'line', xref: 'paper', x0: 0, x1: 1, yref: 'y', y0: depth, y1: depth,
                    line: { color: color, width: 1, dash: dash } });
      notes.push({ xref: 'paper', x: 1, xanchor: 'right', y: depth, yanchor: 'bottom', text: text,
                   showarrow: false, font: { size: 9, color: color } });
    }
    doc.problems.forEach(function (p) {
      var c = colour(p), tag = doc.problems.length > 1 ? ' ' + p.number : '';
      line(p.excavationDepth, 'dash', c, 'excavation' + tag);
      line(p.waterTableDepth, 'dot', '#1f5fbf', 'water' + tag);
      line(p.excavationWaterDepth, 'dot', '#1f5fbf', 'water (excavation side)' + tag);
      p.tieBacks.forEach(function (t) { line(t.depth, 'dashdot', c, 'tie-back ' + t.number + tag); });
    });
    return { shapes: shapes, annotations: notes };
  }
  var marks = markers();

  function config(name) {
    // The toolbar's camera saves PNG; the extra button saves the same chart as SVG.
    return { displaylogo: false,
             toImageButtonOptions: { format: 'png', filename: name, scale: 2 },
             modeBarButtonsToAdd: [{ name: 'Download plot as SVG', icon: Plotly.Icons.disk,
                                     click: function (gd) { Plotly.downloadImage(gd, { format: 'svg', filename: name }); } }] };
  }

  function drawProfile(container, id, title, unit, series) {
    var div = el('div', { id: id, class: 'qchart', 'data-series': String(series.length) });
    container.appendChild(div);
    var layout = {
      title: { text: title, font: { size: 13 }, x: 0.02, xanchor: 'left', y: 0.925, yanchor: 'top' },
      margin: { l: 55, r: 10, t: 70, b: 45 },
      xaxis: { title: { text: unit }, zeroline: true, exponentformat: 'E' },
      yaxis: { title: { text: 'depth (' + units.depth + ')' }, range: depthRange },
      showlegend: true, legend: { orientation: 'h', y: -0.12, font: { size: 10 } },
      shapes: marks.shapes, annotations: marks.annotations
    };
    Plotly.newPlot(div, series, layout, config(id));
  }

  function stationSeries(field) {
    return solved.map(function (p) {
      return { type: 'scatter', mode: 'lines', name: stageName(p), line: { color: colour(p), width: 1.5 },
               x: p.stations.map(function (s) { return s[field]; }),
               y: p.stations.map(function (s) { return s.depth; }) };
    });
  }

  function pressureSeries() {
    return doc.problems.filter(function (p) { return p.pressure.length > 0; }).map(function (p) {
      return { type: 'scatter', mode: 'lines', name: stageName(p), line: { color: colour(p), width: 1.5 },
               x: p.pressure.map(function (r) { return r.load; }),
               y: p.pressure.map(function (r) { return r.depth; }) };
    });
  }

  function drawCurves(container) {
    var withCurves = doc.problems.filter(function (p) { return p.curves.length > 0; });
    if (withCurves.length === 0) return;
    var last = withCurves[withCurves.length - 1];
    container.appendChild(el('h2', {}, 'p-y curves'));
    var pick = el('select', { id: 'curve-choice', multiple: 'multiple', size: '6' });
    var step = Math.max(1, Math.ceil(last.curves.length / 5));
    last.curves.forEach(function (c, i) {
      var o = el('option', { value: String(i) },
                 'station ' + c.firstStation + (c.lastStation !== c.firstStation ? '-' + c.lastStation : '') +
                 ' at ' + fmt(c.depth) + ' ' + units.depth);
      if (i % step === 0) o.selected = true;
      pick.appendChild(o);
    });
    var label = el('label', {}, 'Stations (' + stageName(last) + '): ');
    label.appendChild(pick);
    container.appendChild(label);
    var div = el('div', { id: 'chart-curves', class: 'curves' });
    container.appendChild(div);
    function draw() {
      var chosen = Array.prototype.filter.call(pick.options, function (o) { return o.selected; });
      var series = chosen.map(function (o) {
        var c = last.curves[Number(o.value)];
        return { type: 'scatter', mode: 'lines+markers', name: o.textContent, marker: { size: 4 },
                 x: c.points.map(function (pt) { return pt[0]; }), y: c.points.map(function (pt) { return pt[1]; }) };
      });
      div.setAttribute('data-series', String(series.length));
      Plotly.react(div, series, {
        margin: { l: 70, r: 10, t: 20, b: 45 },
        xaxis: { title: { text: 'y (' + units.length + ')' }, exponentformat: 'E' },
        yaxis: { title: { text: 'p (' + units.forcePerLength + ')' }, exponentformat: 'E' }
      }, config('chart-curves'));
    }
    pick.addEventListener('change', draw);
    draw();
  }

  function drawSummaryTable(container) {
    container.appendChild(el('h2', {}, 'Summary'));
    var table = el('table', { class: 'summary', id: 'summary-table' });
    var head = el('tr');
    ['stage', 'title', 'iterations', 'max deflection (' + units.length + ')', 'at (' + units.depth + ')',
     'max moment (' + units.moment + ')', 'at', 'min moment', 'at', 'max shear (' + units.force + ')', 'at']
      .forEach(function (h) { head.appendChild(el('th', {}, h)); });
    table.appendChild(head);
    doc.problems.forEach(function (p) {
      var tr = el('tr');
      function cell(text, cls) { tr.appendChild(el('td', cls ? { class: cls } : {}, text)); }
      cell(String(p.number)); cell(p.title, 'text'); cell(p.iterations === null ? '' : String(p.iterations));
      if (p.ending !== 'solved') {
        var td = el('td', { colspan: '8', class: 'text failed' }, p.reason);
        tr.appendChild(td);
      } else {
        var ext = function (field, pickBetter) {
          var best = null;
          p.stations.forEach(function (s) { if (best === null || pickBetter(s[field], best[field])) best = s; });
          cell(fmt(best[field])); cell(fmt(best.depth));
        };
        ext('deflection', function (a, b) { return Math.abs(a) > Math.abs(b); });
        ext('moment', function (a, b) { return a > b; });
        ext('moment', function (a, b) { return a < b; });
        ext('shear', function (a, b) { return Math.abs(a) > Math.abs(b); });
      }
      table.appendChild(tr);
    });
    container.appendChild(table);
  }

  var app = document.getElementById('app');
  app.appendChild(el('h2', {}, 'Depth profiles'));
  var row = el('div', { class: 'row' });
  app.appendChild(row);
  var pressure = pressureSeries();
  if (pressure.length > 0) drawProfile(row, 'chart-pressure', 'Earth pressure', units.forcePerLength, pressure);
  drawProfile(row, 'chart-deflection', 'Deflection', units.length, stationSeries('deflection'));
  drawProfile(row, 'chart-moment', 'Bending moment', units.moment, stationSeries('moment'));
  drawProfile(row, 'chart-shear', 'Shear', units.force, stationSeries('shear'));
  drawProfile(row, 'chart-reaction', 'Soil reaction', units.forcePerLength, stationSeries('soilReaction'));
  drawCurves(app);
  drawSummaryTable(app);
})();
