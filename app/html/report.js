// Draws the diagrams of a QUENDO results document embedded in this page, in
// the units engineers work in (each problem's displayUnits).
(function () {
  'use strict';
  var doc = JSON.parse(document.getElementById('quendo-results').textContent);
  var problems = doc.problems;
  var solved = problems.filter(function (p) { return p.ending === 'solved' && p.stations.length > 0; });
  var palette = ['#1f77b4', '#d62728', '#2ca02c', '#ff7f0e', '#9467bd', '#8c564b', '#e377c2', '#17becf'];
  var first = problems.length > 0 ? problems[0] : null;
  var none = { unit: '', factor: 1 };
  var display = first && first.displayUnits ? first.displayUnits
    : { depth: none, deflection: none, moment: none, force: none, pressure: none, widthBasis: '' };
  var soilNames = ['given curve', 'soft clay', 'stiff clay with free water', 'stiff clay without free water', 'sand',
                   'silt', 'rock', 'weak rock'];

  function el(tag, attrs, text) {
    var e = document.createElement(tag);
    Object.keys(attrs || {}).forEach(function (k) { e.setAttribute(k, attrs[k]); });
    if (text !== undefined) e.textContent = text;
    return e;
  }
  function stageName(p) { return 'Stage ' + p.number + ': ' + p.title; }
  function colour(p) { return palette[(p.number - 1) % palette.length]; }
  function units(p) { return p.displayUnits || display; }
  function scaled(v, q) { return v === null || v === undefined ? null : v * q.factor; }
  // Plain numbers with four significant digits, as the summary writes them.
  function fmt(v) {
    if (v === null || v === undefined || !isFinite(v)) return '-';
    if (v === 0) return '0';
    var digits = Math.min(9, Math.max(0, 3 - Math.floor(Math.log10(Math.abs(v)))));
    return v.toFixed(digits);
  }
  function depthText(v, p) { return v === null || v === undefined ? '-' : (v * units(p).depth.factor).toFixed(2); }

  // One depth range for every diagram, so that the diagrams line up.
  var deepest = 0;
  problems.forEach(function (p) {
    p.stations.forEach(function (s) { if (s.depth > deepest) deepest = s.depth; });
    p.pressure.forEach(function (r) { if (r.depth > deepest) deepest = r.depth; });
    (p.lastIterate || []).forEach(function (s) { if (s.depth > deepest) deepest = s.depth; });
  });
  var depthRange = [deepest > 0 ? deepest * display.depth.factor * 1.02 : 1, 0];

  // Excavation level, water levels and tie-backs of every stage as lines
  // across each diagram; their labels once, on the first diagram, with the
  // labels of levels that coincide joined into one.
  function markers() {
    var shapes = [], labels = {};
    function line(depth, dash, color, text) {
      if (depth === null || depth === undefined) return;
      var y = depth * display.depth.factor;
      shapes.push({ type: 'line', xref: 'paper', x0: 0, x1: 1, yref: 'y', y0: y, y1: y,
                    line: { color: color, width: 1, dash: dash } });
      var key = y.toFixed(3);
      if (!labels[key]) labels[key] = { y: y, color: color, texts: [] };
      if (labels[key].texts.indexOf(text) < 0) labels[key].texts.push(text);
    }
    problems.forEach(function (p) {
      var c = colour(p), tag = problems.length > 1 ? ' (' + p.number + ')' : '';
      line(p.excavationDepth, 'dash', c, 'excavation' + tag);
      line(p.waterTableDepth, 'dot', '#1f5fbf', 'water' + tag);
      line(p.excavationWaterDepth, 'dot', '#1f5fbf', 'water in front' + tag);
      p.tieBacks.forEach(function (t) { line(t.depth, 'dashdot', c, 'tie-back ' + t.number + tag); });
    });
    var notes = Object.keys(labels).map(function (k) {
      var l = labels[k];
      return { xref: 'paper', x: 0.01, xanchor: 'left', y: l.y, yanchor: 'bottom', text: l.texts.join(', '),
               showarrow: false, font: { size: 9, color: l.color }, bgcolor: 'rgba(255,255,255,0.7)' };
    });
    // Labels closer than a line's height on the page are moved apart.
    notes.sort(function (a, b) { return a.y - b.y; });
    var gap = (depthRange[0] - depthRange[1]) * 0.025;
    for (var i = 1; i < notes.length; ++i) {
      if (notes[i].y - notes[i - 1].y < gap) { notes[i].yanchor = 'top'; notes[i].y = Math.max(notes[i].y, notes[i - 1].y + gap); }
    }
    return { shapes: shapes, annotations: notes };
  }
  var marks = markers();

  function config(name) {
    // The toolbar's camera saves PNG; the extra button saves the same chart as SVG.
    // A short toolbar, so that it stays on one row above a narrow diagram.
    return { displaylogo: false, responsive: true,
             modeBarButtonsToRemove: ['zoomIn2d', 'zoomOut2d', 'autoScale2d', 'lasso2d', 'select2d', 'pan2d'],
             toImageButtonOptions: { format: 'png', filename: name, scale: 2 },
             modeBarButtonsToAdd: [{ name: 'Download plot as SVG', icon: Plotly.Icons.disk,
                                     click: function (gd) { Plotly.downloadImage(gd, { format: 'svg', filename: name }); } }] };
  }

  var charts = [];
  function drawProfile(container, id, title, unit, series, labelled) {
    var div = el('div', { id: id, class: 'qchart', 'data-series': String(series.length) });
    container.appendChild(div);
    var layout = {
      // The title below the toolbar, which takes the top of a narrow diagram.
      title: { text: title, font: { size: 13 }, x: 0.02, xanchor: 'left', yref: 'container', y: 1, yanchor: 'top',
               pad: { t: 30 } },
      margin: { l: 48, r: 8, t: 56, b: 40 },
      xaxis: { title: { text: unit }, zeroline: true, exponentformat: 'none', separatethousands: false, nticks: 5 },
      yaxis: { title: { text: 'depth (' + display.depth.unit + ')' }, range: depthRange, exponentformat: 'none' },
      showlegend: false, hovermode: 'closest',
      shapes: marks.shapes, annotations: labelled ? marks.annotations : []
    };
    Plotly.newPlot(div, series, layout, config(id));
    charts.push(div);
  }

  function trace(p, name, xs, ys, extra) {
    var t = { type: 'scatter', mode: 'lines', name: name, line: { color: colour(p), width: 1.5 }, x: xs, y: ys,
              hovertemplate: '%{x:.4r} at %{y:.2f} ' + display.depth.unit + '<extra>' + name + '</extra>' };
    Object.keys(extra || {}).forEach(function (k) { t[k] = extra[k]; });
    return t;
  }

  function stationSeries(field, quantity) {
    var series = solved.map(function (p) {
      var u = units(p);
      return trace(p, stageName(p), p.stations.map(function (s) { return scaled(s[field], u[quantity]); }),
                   p.stations.map(function (s) { return s.depth * u.depth.factor; }));
    });
    if (field === 'deflection') {
      problems.forEach(function (p) {
        if (!p.lastIterate || p.lastIterate.length === 0) return;
        var u = units(p);
        series.push(trace(p, stageName(p) + ' (not converged)',
                          p.lastIterate.map(function (s) { return scaled(s.deflection, u.deflection); }),
                          p.lastIterate.map(function (s) { return s.depth * u.depth.factor; }),
                          { line: { color: colour(p), width: 1.5, dash: 'dash' }, meta: 'not converged' }));
      });
    }
    return series;
  }

  // The earth pressure loading the wall, the ultimate resistance the curves in
  // front of the wall can give (drawn on the side the soil pushes back), and
  // the net pressure the wall carries, per stage; the table rows of a stage
  // that has no station results.
  function pressureSeries() {
    var series = [];
    problems.forEach(function (p) {
      var u = units(p);
      var depth = function (s) { return s.depth * u.depth.factor; };
      var springs = p.earthPressureOption === 4;
      if (p.ending === 'solved' && p.stations.length > 0) {
        var loaded = p.stations.filter(function (s) { return !springs || s.depth > p.excavationDepth; });
        series.push(trace(p, stageName(p) + ': earth pressure load', loaded.map(function (s) { return scaled(s.earthPressureLoad, u.pressure); }),
                          loaded.map(depth), { meta: 'load' }));
        if (springs) {
          var above = p.stations.filter(function (s) { return s.depth <= p.excavationDepth; });
          series.push(trace(p, stageName(p) + ': earth pressure of the springs (reaction)',
                            above.map(function (s) { return scaled(s.soilReaction, u.pressure); }), above.map(depth),
                            { line: { color: colour(p), width: 2.5 }, meta: 'spring' }));
        }
        var front = p.stations.filter(function (s) { return s.ultimateTowardExcavation !== null && s.depth >= p.excavationDepth; });
        series.push(trace(p, stageName(p) + ': ultimate resistance in front', front.map(function (s) { return -scaled(s.ultimateTowardExcavation, u.pressure); }),
                          front.map(depth), { line: { color: colour(p), width: 1, dash: 'dot' }, meta: 'ultimate' }));
        series.push(trace(p, stageName(p) + ': net pressure', p.stations.map(function (s) { return scaled(s.netPressure, u.pressure); }),
                          p.stations.map(depth), { line: { color: colour(p), width: 1, dash: 'dash' }, meta: 'net' }));
      } else if (p.pressure.length > 0) {
        series.push(trace(p, stageName(p) + ': earth pressure load', p.pressure.map(function (r) { return scaled(r.load, u.pressure); }),
                          p.pressure.map(depth), { meta: 'load' }));
      }
    });
    return series;
  }

  function drawLegend(container) {
    var legend = el('div', { class: 'legend', id: 'stage-legend' });
    problems.forEach(function (p) {
      var item = el('span', { class: 'legend-item' });
      var swatch = el('span', { class: 'swatch' });
      swatch.style.background = colour(p);
      item.appendChild(swatch);
      item.appendChild(document.createTextNode(stageName(p) + (p.ending === 'solved' ? '' : ' (no solution)')));
      legend.appendChild(item);
    });
    container.appendChild(legend);
  }

  function drawFailures(container) {
    problems.forEach(function (p) {
      if (p.ending === 'solved') return;
      var why = stageName(p) + ': no solution - ' + p.reason +
                (p.lastIterate && p.lastIterate.length > 0 ? '. Its last iterate is drawn dashed on the deflection diagram, labelled "not converged"; it is not a result.' : '.');
      container.appendChild(el('div', { class: 'failed notice' }, why));
    });
  }

  function drawNotes(container) {
    var text = 'Values ' + display.widthBasis + '. Pressures (earth pressure, soil reaction, p) are forces per length of wall over the analysis width. ' +
               'Signs: deflection positive toward the excavation; moment positive with the backfill face in tension; shear positive where the loads above act toward the excavation; ' +
               'soil reaction, earth pressure and net pressure positive toward the excavation (the soil in front resists with a negative reaction); ' +
               'tie-back and restraint forces positive toward the excavation (a tie-back holding the wall shows negative). ' +
               'Earth pressure diagram: solid the earth pressure load, dotted the ultimate resistance of the p-y curves in front of the wall, dashed the net pressure (load plus soil reaction).';
    if (problems.some(function (p) { return p.earthPressureOption === 4; })) {
      text += ' With earth pressure option 4 the retained soil above the excavation acts as springs: there the thick line is the springs\' reaction, the earth pressure the wall receives; the earth pressure load is applied below the excavation only.';
    }
    container.appendChild(el('p', { class: 'notes', id: 'page-notes' }, text));
  }

  function drawCurves(container) {
    var withCurves = problems.filter(function (p) { return p.curves.length > 0; });
    if (withCurves.length === 0) return;
    container.appendChild(el('h2', {}, 'p-y curves'));
    var controls = el('div', { class: 'controls' });
    var stagePick = el('select', { id: 'curve-stage' });
    withCurves.forEach(function (p, i) {
      var o = el('option', { value: String(i) }, stageName(p));
      if (i === withCurves.length - 1) o.selected = true;
      stagePick.appendChild(o);
    });
    var pick = el('select', { id: 'curve-choice', multiple: 'multiple', size: '6' });
    var stageLabel = el('label', {}, 'Stage: ');
    stageLabel.appendChild(stagePick);
    var curveLabel = el('label', {}, ' Curves: ');
    curveLabel.appendChild(pick);
    controls.appendChild(stageLabel);
    controls.appendChild(curveLabel);
    container.appendChild(controls);
    var div = el('div', { id: 'chart-curves', class: 'curves' });
    container.appendChild(div);
    charts.push(div);

    function curveName(p, c) {
      var kind = c.earthPressureSpring ? 'earth-pressure spring' : soilNames[c.soilType] || 'curve';
      return 'station ' + c.firstStation + (c.lastStation !== c.firstStation ? '-' + c.lastStation : '') + ', ' +
             depthText(c.depth, p) + ' ' + units(p).depth.unit + ', ' + kind;
    }
    function fillCurves() {
      var p = withCurves[Number(stagePick.value)];
      while (pick.firstChild) pick.removeChild(pick.firstChild);
      var step = Math.max(1, Math.ceil(p.curves.length / 5));
      p.curves.forEach(function (c, i) {
        var o = el('option', { value: String(i) }, curveName(p, c));
        if (i % step === 0) o.selected = true;
        pick.appendChild(o);
      });
    }
    function draw() {
      var p = withCurves[Number(stagePick.value)];
      var u = units(p);
      var chosen = Array.prototype.filter.call(pick.options, function (o) { return o.selected; });
      var series = [];
      chosen.forEach(function (o, k) {
        var c = p.curves[Number(o.value)];
        var color = palette[k % palette.length];
        series.push({ type: 'scatter', mode: 'lines+markers', name: o.textContent, marker: { size: 4 },
                      line: { color: color },
                      x: c.points.map(function (pt) { return scaled(pt[0], u.deflection); }),
                      y: c.points.map(function (pt) { return scaled(pt[1], u.pressure); }) });
        // The operating point: the deflection and the reaction of the
        // curve's station in this stage's solution.
        var s = p.stations[c.firstStation];
        if (p.ending === 'solved' && s) {
          series.push({ type: 'scatter', mode: 'markers', name: 'operating point, station ' + c.firstStation,
                        marker: { size: 11, symbol: 'x', color: color }, meta: 'operating',
                        x: [scaled(s.deflection, u.deflection)], y: [scaled(s.soilReaction, u.pressure)] });
        }
      });
      div.setAttribute('data-series', String(series.length));
      Plotly.react(div, series, {
        margin: { l: 70, r: 10, t: 20, b: 45 },
        legend: { font: { size: 10 } },
        xaxis: { title: { text: 'y (' + u.deflection.unit + ')' }, exponentformat: 'none' },
        yaxis: { title: { text: 'p (' + u.pressure.unit + ')' }, exponentformat: 'none' }
      }, config('chart-curves'));
    }
    stagePick.addEventListener('change', function () { fillCurves(); draw(); });
    pick.addEventListener('change', draw);
    fillCurves();
    draw();
  }

  function table(id, heads, rows) {
    var t = el('table', { class: 'summary', id: id });
    var head = el('tr');
    heads.forEach(function (h) { head.appendChild(el('th', {}, h)); });
    t.appendChild(head);
    rows.forEach(function (cells) {
      var tr = el('tr');
      cells.forEach(function (c) {
        var td = el('td', c.cls ? { class: c.cls } : {}, c.text);
        if (c.span) td.setAttribute('colspan', String(c.span));
        tr.appendChild(td);
      });
      t.appendChild(tr);
    });
    return t;
  }

  function drawStageTable(container) {
    container.appendChild(el('h2', {}, 'Stages (' + display.widthBasis + ')'));
    var d = display;
    var heads = ['stage', 'title', 'max deflection (' + d.deflection.unit + ')', 'at (' + d.depth.unit + ')',
                 'max moment (' + d.moment.unit + ')', 'at', 'min moment (' + d.moment.unit + ')', 'at',
                 'max shear (' + d.force.unit + ')', 'at', 'tie-backs (' + d.force.unit + ' each)',
                 'restraints (' + d.force.unit + ')', 'passive safety', 'iterations', 'ending'];
    var rows = problems.map(function (p) {
      var u = units(p), e = p.extremes || {};
      var cells = [{ text: String(p.number) }, { text: p.title, cls: 'text' }];
      function ext(x, q) {
        cells.push({ text: x ? fmt(scaled(x.value, q)) : '-' });
        cells.push({ text: x ? depthText(x.depth, p) : '-' });
      }
      if (p.ending !== 'solved') {
        cells.push({ text: p.reason, cls: 'text failed', span: 10 });
      } else {
        ext(e.deflection, u.deflection); ext(e.maxMoment, u.moment); ext(e.minMoment, u.moment); ext(e.shear, u.force);
        cells.push({ text: p.tieBacks.map(function (t) { return fmt(scaled(t.forcePerTieBack, u.force)); }).join(', ') || '-' });
        cells.push({ text: p.restraints.map(function (r) { return fmt(scaled(r.force, u.force)); }).join(', ') || '-' });
      }
      var low = p.passiveSafety !== null && p.passiveSafety < p.minPassiveSafety;
      cells.push({ text: p.passiveSafety === null ? '-' : p.passiveSafety.toFixed(2), cls: low ? 'failed' : '' });
      cells.push({ text: p.iterations === null ? '-' : String(p.iterations) });
      cells.push({ text: p.ending, cls: 'text' });
      return cells;
    });
    container.appendChild(table('summary-table', heads, rows));
    var ties = 0;
    problems.forEach(function (p) { ties = Math.max(ties, p.tieBacks.length); });
    if (ties === 0) return;
    container.appendChild(el('h2', {}, 'Tie-back loads (' + d.force.unit + ' per tie-back)'));
    var tieHeads = ['stage'];
    for (var t = 1; t <= ties; ++t) tieHeads.push('tie-back ' + t);
    container.appendChild(table('tieback-table', tieHeads, problems.map(function (p) {
      var cells = [{ text: String(p.number) }];
      for (var k = 0; k < ties; ++k) {
        var tb = p.tieBacks[k];
        cells.push({ text: tb ? fmt(scaled(tb.forcePerTieBack, units(p).force)) + ' at ' + depthText(tb.depth, p) + ' ' + units(p).depth.unit : '-' });
      }
      return cells;
    })));
  }

  var app = document.getElementById('app');
  app.appendChild(el('h2', {}, 'Depth profiles'));
  drawFailures(app);
  drawLegend(app);
  var row = el('div', { class: 'row', id: 'profiles' });
  app.appendChild(row);
  var pressure = pressureSeries();
  if (pressure.length > 0) drawProfile(row, 'chart-pressure', 'Earth pressure', display.pressure.unit, pressure, true);
  drawProfile(row, 'chart-deflection', 'Deflection', display.deflection.unit, stationSeries('deflection', 'deflection'), pressure.length === 0);
  drawProfile(row, 'chart-moment', 'Bending moment', display.moment.unit, stationSeries('moment', 'moment'), false);
  drawProfile(row, 'chart-shear', 'Shear', display.force.unit, stationSeries('shear', 'force'), false);
  drawProfile(row, 'chart-reaction', 'Soil reaction', display.pressure.unit, stationSeries('soilReaction', 'pressure'), false);
  drawNotes(app);
  drawStageTable(app);
  drawCurves(app);

  // The diagrams follow the window, and the paper when the page is printed.
  function resizeAll() { charts.forEach(function (c) { Plotly.Plots.resize(c); }); }
  window.addEventListener('beforeprint', resizeAll);
  window.addEventListener('afterprint', resizeAll);
  if (window.matchMedia) {
    var print = window.matchMedia('print');
    if (print.addEventListener) print.addEventListener('change', resizeAll);
  }
  document.body.setAttribute('data-drawn', 'true');
})();
