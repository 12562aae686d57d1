// Runs a program in a private X server and saves its window as a PNG after a while.
// Usage: screenshot OUT.png PROGRAM TITLE MILLISECONDS
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "x_harness.h"

namespace {

// Appends the low 32 bits of v, highest byte first, the order PNG uses for its integers: 1024
// becomes 00 00 04 00.
void put_u32(std::string& out, unsigned long v) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<char>((v >> shift) & 0xFFU));
  }
}

// The length counts data alone, but the checksum covers type and data, so the two are joined
// before it is taken. type must hold at least four characters.
void put_chunk(std::string& out, const char* type, const std::string& data) {
  put_u32(out, data.size());
  const std::string body = std::string(type, 4) + data;
  out += body;
  put_u32(out,
          crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
}

bool write_png(const std::string& path, const e2e::image& shot) {
  std::string rows;
  for (int y = 0; y < shot.height; ++y) {
    // Each row starts with its own filter byte, so a row takes 1 + 3 * width bytes.
    rows.push_back('\0');  // no filter
    for (int x = 0; x < shot.width; ++x) {
      const e2e::rgb p = shot.at(x, y);
      rows += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
    }
  }
  // size goes into compress2 as the room available and comes back as the bytes used; the resize
  // below cuts off the unused tail.
  uLongf size = compressBound(rows.size());
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(rows.data()), rows.size(), 9) != Z_OK) {
    return false;
  }
  packed.resize(size);

  std::string header;
  put_u32(header, static_cast<unsigned long>(shot.width));
  put_u32(header, static_cast<unsigned long>(shot.height));
  header += {8, 2, 0, 0, 0};  // 8-bit RGB, deflate, no filter, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", packed);
  put_chunk(png, "IEND", "");
  std::ofstream out(path, std::ios::binary);
  out << png;
  // A file that could not be opened also ends here as false, as the stream stays failed.
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace e2e;
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s OUT.png PROGRAM TITLE MILLISECONDS\n", argv[0]);
    return 2;
  }
  windowed_run run(argv[2], argv[3]);
  if (!run.ready()) {
    std::fprintf(stderr, "screenshot: no window \"%s\"\n%s", argv[3], run.app().err().c_str());
    return 1;
  }
  // Text that is not a number gives 0, so the picture is then taken at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(std::strtol(argv[4], nullptr, 10)));
  // Taken before the close request, while the window is still there; a failed capture is reported
  // only after the program was asked to end.
  const std::optional<image> shot = capture(run.display(), run.window());
  send_close_request(run.display(), run.window());
  run.app().wait(10s);
  if (!shot || !write_png(argv[1], *shot)) {
    std::fprintf(stderr, "screenshot: could not capture or write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
