'use strict';
// The globe's model sphere: integer points of radius 19000 and the flat map's
// reading of them (latitude from Y alone, longitude from X and Z).

const ModelRadius = 19000;
const deg = Math.PI / 180;

// Nearest integer, halves to the even neighbour.
function roundEven(v) {
  const r = Math.round(v);
  return r - v === 0.5 && r % 2 !== 0 ? r - 1 : r;
}

// Integer model point of a longitude/latitude. A point that would land on
// X = 0 behind the pole axis (Z < 0) would read as longitude -180 wherever it
// lies, so it is nudged to X = +1 or -1 on its own side of the date line.
function toModel(lon, lat) {
  const r = ModelRadius * Math.cos(lat * deg);
  let x = roundEven(r * Math.sin(lon * deg));
  const y = roundEven(ModelRadius * Math.sin(lat * deg));
  const z = roundEven(r * Math.cos(lon * deg));
  if (x === 0 && z < 0) x = lon > 0 ? 1 : -1;
  return [x === 0 ? 0 : x, y === 0 ? 0 : y, z === 0 ? 0 : z];
}

// Longitude in [-180, 180) and latitude of a model point, as the drawing reads them.
function flatLonLat(x, y, z) {
  let q = y / ModelRadius;
  if (q === 0) q = 0.0000001;
  if (q >= 1) q = 1;
  let c = 180;
  if (q > -1) {
    c = Math.atan(Math.sqrt(1 - q * q) / q) / deg;
    if (c < 0) c += 180;
  }
  const zz = z === 0 ? 0.00001 : z;
  let lon = Math.atan(x / zz) / deg;
  if (zz < 0) lon += x > 0 ? 180 : -180;
  return [lon, 90 - c];
}

module.exports = { ModelRadius, toModel, flatLonLat };
