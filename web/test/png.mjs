// Reads an 8-bit RGB or RGBA PNG (kitplay's snapshots, the browser's screenshots) into its raw
// RGB bytes.
import { inflateSync } from "node:zlib";

export function readRgbPng(data) {
  const signature = [137, 80, 78, 71, 13, 10, 26, 10];
  signature.forEach((b, i) => { if (data[i] !== b) throw new Error("not a PNG"); });
  let width = 0, height = 0, channels = 3;
  const idat = [];
  for (let at = 8; at < data.length;) {
    const length = data.readUInt32BE(at);
    const type = data.toString("latin1", at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0)
        throw new Error("not 8-bit RGB or RGBA, not interlaced");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  const rgb = pixels;
  const n = channels;
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= n ? rgb[y * stride + x - n] : 0;
      const b = y > 0 ? rgb[(y - 1) * stride + x] : 0;
      const c = x >= n && y > 0 ? rgb[(y - 1) * stride + x - n] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rgb[y * stride + x] = (line[x] + p) & 0xff;
    }
  }
  if (channels === 3) return { width, height, rgb: pixels };
  const out = Buffer.alloc(width * height * 3);
  for (let i = 0, j = 0; i < pixels.length; i += 4) {
    out[j++] = pixels[i]; out[j++] = pixels[i + 1]; out[j++] = pixels[i + 2];
  }
  return { width, height, rgb: out };
}
