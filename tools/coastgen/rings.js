'use strict';
// Ring shaping: which rings become polygons, where a polygon starts, and the
// cut of the ring round the South Pole.

const PolarLatitude = 89.9;
const MeridianStep = 2;        // degrees between points added along the date line
const PoleOffsetZ = 150;       // model units off the pole axis of the pole's corner points

// Outer rings of a polygon's rings (outer first, then holes). A ring wholly
// beyond 89.9 degrees of latitude is only a cap round the pole: its holes are the land.
function outerRings(polygonRings) {
  const [outer, ...holes] = polygonRings;
  if (outer.every(p => Math.abs(p[1]) > PolarLatitude)) return holes;
  return [outer];
}

// Number of times the ring jumps across the date line (consecutive longitudes over 180 apart).
function dateLineJumps(ring) {
  let n = 0;
  for (let i = 0; i < ring.length; i++) {
    const a = ring[i], b = ring[(i + 1) % ring.length];
    if (Math.abs(b[0] - a[0]) > 180) n += b[0] > a[0] ? -1 : 1;
  }
  return n; // net eastward crossings; non-zero for a ring round a pole
}

function crossesDateLine(ring) {
  return ring.some((p, i) => Math.abs(ring[(i + 1) % ring.length][0] - p[0]) > 180);
}

// Open ring (no repeated closing point) of [lon, lat].
function openRing(ring) {
  const r = ring.slice();
  while (r.length > 1 && r[0][0] === r[r.length - 1][0] && r[0][1] === r[r.length - 1][1]) r.pop();
  return r;
}

// A ring that crosses the date line starts at a point between 150 and 180 east,
// so the flat map carries its western part over the right edge and redraws it at the left.
function startEastOfDateLine(ring) {
  let i = -1;
  ring.forEach((p, k) => {
    if (p[0] > 150 && p[0] < 180 && (i < 0 || Math.abs(p[0] - 165) < Math.abs(ring[i][0] - 165))) i = k;
  });
  if (i < 0) throw new Error('date-line ring without a point between 150 and 180 east');
  return ring.slice(i).concat(ring.slice(0, i));
}

// The ring round the South Pole, cut at 180 degrees and closed down both sides of
// the date line to the pole, starting near longitude 0 and running west.
function cutPolarRing(ring, poleSign) {
  let r = ring;
  if (dateLineJumps(r) > 0) r = r.slice().reverse(); // westward: longitudes fall, jump -180 -> +180
  const k = r.findIndex((p, i) => r[(i + 1) % r.length][0] - p[0] > 180);
  const a = r[k], b = r[(k + 1) % r.length];
  // latitude where the segment a (near -180) -> b (near +180, seen as b - 360) meets -180
  const bw = b[0] - 360;
  const t = a[0] === bw ? 0 : (a[0] - (-180)) / (a[0] - bw);
  const cutLat = a[1] + t * (b[1] - a[1]);
  const path = r.slice(k + 1).concat(r.slice(0, k + 1)); // from b westward round to a
  const down = meridian(-180, cutLat, poleSign);
  const up = meridian(180, cutLat, poleSign).reverse();
  const cycle = [[180, cutLat], ...path, [-180, cutLat], ...down, ...up];
  // start at the first point at or west of longitude 0
  const s = cycle.findIndex((p, i) => p[0] <= 0 && cycle[(i + cycle.length - 1) % cycle.length][0] > 0);
  return cycle.slice(s).concat(cycle.slice(0, s));
}

// Points along a side of the date line from the cut latitude to the pole
// (exclusive of the cut point); the last one is marked as the pole corner.
function meridian(lon, fromLat, poleSign) {
  const pts = [];
  const pole = 90 * poleSign;
  for (let lat = Math.ceil(Math.abs(fromLat) / MeridianStep) * MeridianStep; lat < 90; lat += MeridianStep) {
    if (lat > Math.abs(fromLat)) pts.push([lon, lat * poleSign]);
  }
  pts.push([lon, pole, 'pole']);
  return pts;
}

module.exports = { outerRings, dateLineJumps, crossesDateLine, openRing, startEastOfDateLine, cutPolarRing,
                   PoleOffsetZ };
