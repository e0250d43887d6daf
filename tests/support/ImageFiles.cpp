/*
 * Builds a whole BMP or PNG in memory from captured pixels, then writes it in one go, so a false
 * result comes from opening, writing or closing the file. The PNG path turns the rows into RGB
 * bytes, wraps them in a zlib stream and puts that into a single checksummed chunk. Pixels.Data
 * must hold Width times Height entries.
 */
#include "support/ImageFiles.h"

#include <algorithm>
#include <cstdio>

#include "platform/ImgList.h"
#include "support/TestSupport.h"

namespace {
void PutBigEndian(std::string& Out, unsigned Value) {
  for (int shift = 24; shift >= 0; shift -= 8) Out.push_back(static_cast<char>(Value >> shift));
}

unsigned Crc32(const std::string& Data, size_t From) {
  static unsigned table[256];
  static bool ready = false;
  if (!ready) {
    for (unsigned n = 0; n < 256; ++n) {
      unsigned c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    ready = true;
  }
  unsigned crc = 0xFFFFFFFFu;
  for (size_t i = From; i < Data.size(); ++i)
    crc = table[(crc ^ static_cast<unsigned char>(Data[i])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void PutChunk(std::string& Png, const char* Type, const std::string& Body) {
  PutBigEndian(Png, static_cast<unsigned>(Body.size()));
  // The checksum covers the type and the body but not the length, so the start is taken after the
  // length is in.
  const size_t start = Png.size();
  Png.append(Type, 4);
  Png.append(Body);
  PutBigEndian(Png, Crc32(Png, start));
}

bool WriteBytes(const std::string& Path, const std::string& Bytes) {
  FILE* f = std::fopen(WindowsPath(Path).c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(Bytes.data(), 1, Bytes.size(), f) == Bytes.size();
  // The close comes first so that it happens after a short write too; buffered bytes may fail only
  // then.
  return std::fclose(f) == 0 && ok;
}
}  // namespace

bool SaveBmp(const TPixels& Pixels, const std::string& Path) {
  BITMAPFILEHEADER file{};
  const BITMAPINFOHEADER info = TopDownBitmapInfo(Pixels.Width, Pixels.Height).bmiHeader;
  const DWORD size = static_cast<DWORD>(Pixels.Data.size() * 4);
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + size;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  bytes.append(reinterpret_cast<const char*>(Pixels.Data.data()), size);
  return WriteBytes(Path, bytes);
}

// An uncompressed PNG: the image data goes into stored deflate blocks, which
// every reader accepts and which need no compressor here.
bool SavePng(const TPixels& Pixels, const std::string& Path) {
  std::string raw;
  raw.reserve(static_cast<size_t>(Pixels.Height) * (Pixels.Width * 3 + 1));
  for (int y = 0; y < Pixels.Height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < Pixels.Width; ++x) {
      const unsigned p = Pixels.Data[static_cast<size_t>(y) * Pixels.Width + x];
      raw.push_back(static_cast<char>(p >> 16));
      raw.push_back(static_cast<char>(p >> 8));
      raw.push_back(static_cast<char>(p));
    }
  }
  std::string z("\x78\x01", 2);
  // Adler-32 of the unpacked bytes: for 0 and 5, a goes 1, 1, 6 and b goes 0, 1, 7, giving
  // 0x00070006.
  unsigned a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes, so 70000 make one of 65535 and a last one of 4465.
  // With no bytes, at == 0 still lets one empty final block out, which ends the stream.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n >= raw.size();
    z.push_back(last ? 1 : 0);
    // The length and its complement go low byte first, unlike the big-endian numbers elsewhere in
    // the PNG.
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, at, n);
    if (last) break;
  }
  PutBigEndian(z, (b << 16) | a);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian(header, static_cast<unsigned>(Pixels.Width));
  PutBigEndian(header, static_cast<unsigned>(Pixels.Height));
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", z);
  PutChunk(png, "IEND", "");
  return WriteBytes(Path, png);
}
