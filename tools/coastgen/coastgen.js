#!/usr/bin/env node
'use strict';
// Builds the globe's coastline data files from Natural Earth admin-0 countries
// as packaged by world-atlas: data/SPHAERIX.DAT (1:50m) and data/SPHAERIX-110M.DAT (1:110m).

const fs = require('fs');
const path = require('path');
const { presimplify, sphericalTriangleArea } = require('topojson-simplify');
const { toModel, flatLonLat, ModelRadius } = require('./model');
const rings = require('./rings');

const MaxPoints = 999;     // points a polygon may hold (the drawing keeps 1000 with the closing copy)
const MaxWestPoints = 99;  // points the flat map may carry across the edge (100 slots, one for the edge point)
const IceCode = 169;       // region code drawn white
const Kind = { FirstPoint: 1, NextPoint: 2, ClosePolygon: 3, Region: 88 };

// Region codes of features that have no ISO code; unknown ones take the next free code from 905.
const UncodedNames = ['Somaliland', 'Kosovo', 'N. Cyprus', 'Indian Ocean Ter.', 'Siachen Glacier'];

function regionCode(feature, extraCodes) {
  if (feature.id === undefined) {
    const known = UncodedNames.indexOf(feature.properties.name);
    if (known >= 0) return 900 + known;
    const key = feature.properties.name;
    if (!extraCodes.has(key)) extraCodes.set(key, 905 + extraCodes.size);
    const code = extraCodes.get(key);
    if (code > 999) throw new Error('more than 100 features without a code');
    return code;
  }
  const iso = Number(feature.id);
  if (iso === 10 || iso === 304) return IceCode; // Antarctica, Greenland
  if (iso === 0 || iso === IceCode) throw new Error(`feature ${feature.properties.name} has code ${iso}`);
  return iso;
}

// Points of a ring from its arcs, each [lon, lat, arc index], keeping the points of
// each arc whose weight reaches that arc's threshold.
function ringPoints(arcs, thresholds, arcRefs) {
  const out = [];
  arcRefs.forEach((ref, n) => {
    const a = ref < 0 ? ~ref : ref;
    let pts = arcs[a].filter(p => p[2] >= thresholds[a]);
    if (ref < 0) pts = pts.slice().reverse();
    pts.forEach((p, i) => { if (n === 0 || i > 0) out.push([p[0], p[1], a]); });
  });
  return out;
}

// Model points of a shaped ring; no two consecutive points equal, closing point included.
function modelRing(lonLat) {
  const pts = [];
  for (const p of lonLat) {
    const m = p[2] === 'pole'
      ? [p[0] > 0 ? 1 : -1, Math.sign(p[1]) * ModelRadius, -rings.PoleOffsetZ]
      : toModel(p[0], p[1]);
    const last = pts[pts.length - 1];
    if (!last || last[0] !== m[0] || last[1] !== m[1] || last[2] !== m[2]) pts.push(m);
  }
  while (pts.length > 1 && pts[0].every((v, i) => v === pts[pts.length - 1][i])) pts.pop();
  return pts;
}

// Points the flat map carries across its right edge when this polygon is alone in its region.
function westPoints(pts) {
  let crossedEast = false, count = 0;
  pts.forEach(([x, y, z], j) => {
    const [lon] = flatLonLat(x, y, z);
    if (lon > 150) crossedEast = true;
    const startsWest = j === 0 && lon < -150;
    if ((crossedEast && lon < -150) || startsWest) count++;
  });
  return count;
}

// Area on the unit sphere of a ring of [lon, lat] (equal-area shoelace).
function ringArea(lonLat) {
  let sum = 0;
  for (let i = 0; i < lonLat.length; i++) {
    const a = lonLat[i], b = lonLat[(i + 1) % lonLat.length];
    let d = b[0] - a[0];
    if (d > 180) d -= 360; else if (d < -180) d += 360;
    sum += d * Math.PI / 180 * (Math.sin(a[1] * Math.PI / 180) + Math.sin(b[1] * Math.PI / 180)) / 2;
  }
  return Math.abs(sum);
}

function polygonsOf(geometry) {
  if (geometry.type === 'Polygon') return [geometry.arcs];
  if (geometry.type === 'MultiPolygon') return geometry.arcs;
  return [];
}

// One pass over every country with the current thresholds.
function shapePolygons(topology, arcs, thresholds) {
  const extraCodes = new Map();
  const result = [];
  for (const g of topology.objects.countries.geometries) {
    const code = regionCode(g, extraCodes);
    for (const poly of polygonsOf(g)) {
      const ringList = poly.map(refs => ({ refs, pts: ringPoints(arcs, thresholds, refs) }));
      const outers = rings.outerRings(ringList.map(r => r.pts));
      for (const r of ringList.filter(r => outers.includes(r.pts))) {
        let lonLat = rings.openRing(r.pts);
        const polar = rings.dateLineJumps(lonLat) !== 0;
        if (polar) lonLat = rings.cutPolarRing(lonLat, Math.sign(lonLat[0][1]) || -1);
        else if (rings.crossesDateLine(lonLat)) lonLat = rings.startEastOfDateLine(lonLat);
        const pts = modelRing(lonLat);
        result.push({
          name: g.properties.name, code, refs: r.refs, pts, sourcePts: r.pts,
          area: polar ? Infinity : ringArea(lonLat), west: westPoints(pts),
        });
      }
    }
  }
  return result;
}

// Raises the thresholds of a ring's arcs so that at least `excess` of its points
// (those matching `which`) drop out.
function raiseThresholds(arcs, thresholds, polygon, excess, which) {
  const weights = [];
  const used = new Set(polygon.refs.map(ref => (ref < 0 ? ~ref : ref)));
  for (const a of used) {
    for (const p of arcs[a]) {
      if (Number.isFinite(p[2]) && p[2] >= thresholds[a] && which(p)) weights.push(p[2]);
    }
  }
  if (weights.length === 0) throw new Error(`cannot simplify ${polygon.name} further`);
  weights.sort((x, y) => x - y);
  const cut = weights[Math.min(excess, weights.length) - 1];
  const next = cut + Math.max(Math.abs(cut) * 1e-12, Number.MIN_VALUE);
  const pointsOf = a => arcs[a].some(p => Number.isFinite(p[2]) && which(p));
  for (const a of used) if (pointsOf(a)) thresholds[a] = Math.max(thresholds[a], next);
}

function convert(topology) {
  const { arcs } = presimplify(topology, sphericalTriangleArea);
  const thresholds = new Array(arcs.length).fill(0);
  const simplified = new Set();
  for (;;) {
    const polygons = shapePolygons(topology, arcs, thresholds);
    let raised = false;
    for (const p of polygons) {
      if (p.pts.length > MaxPoints) {
        raiseThresholds(arcs, thresholds, p, p.pts.length - MaxPoints, () => true);
        raised = true;
        simplified.add(`${p.name} (${p.sourcePts.length - 1})`);
      } else if (p.west > MaxWestPoints) {
        raiseThresholds(arcs, thresholds, p, p.west - MaxWestPoints, q => q[0] < -150);
        raised = true;
        simplified.add(`${p.name} (${p.sourcePts.length - 1})`);
      }
    }
    if (!raised) return { polygons: finish(polygons), simplified: [...simplified] };
  }
}

// Polygons of at least three points, largest first, so an enclave comes after its container.
function finish(polygons) {
  return polygons.filter(p => p.pts.length >= 3).sort((a, b) => b.area - a.area);
}

function encode(polygons) {
  const records = [];
  for (const p of polygons) {
    records.push([Kind.Region, p.code, 0, 0]);
    p.pts.forEach((pt, i) => records.push([i === 0 ? Kind.FirstPoint : Kind.NextPoint, ...pt]));
    records.push([Kind.ClosePolygon, 0, 0, 0]);
  }
  const buf = Buffer.alloc(records.length * 8);
  records.forEach((r, i) => r.forEach((v, k) => buf.writeInt16LE(v, i * 8 + k * 2)));
  return buf;
}

function main() {
  const root = path.resolve(__dirname, '..', '..');
  const outputs = [['countries-50m.json', 'SPHAERIX.DAT'], ['countries-110m.json', 'SPHAERIX-110M.DAT']];
  for (const [source, target] of outputs) {
    const topology = JSON.parse(fs.readFileSync(require.resolve(`world-atlas/${source}`), 'utf8'));
    const { polygons, simplified } = convert(topology);
    const buf = encode(polygons);
    const file = path.join(root, 'data', target);
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, buf);
    const points = polygons.reduce((s, p) => s + p.pts.length, 0);
    console.log(`${target}: ${polygons.length} polygons, ${points} points, ${buf.length / 8} records, ` +
                `${buf.length} bytes; simplified: ${simplified.join(', ') || 'none'}`);
  }
}

main();
