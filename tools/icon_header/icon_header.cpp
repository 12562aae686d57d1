// Run by the build: rasterises a program's SVG icon and writes it as a C++ header of RGBA bytes,
// so that the program carries its icon and reads no file for it; or, for a Windows .exe, as an
// icon file with the sizes Windows shows.
// Usage: icon_header SVG HEADER, or icon_header --ico SVG ICO. The header's picture keeps the
// SVG's own size. Neither file holds a path, date or build detail: two builds of the same SVG give
// the same bytes.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

int fail(const std::string& what) {
  std::fprintf(stderr, "icon_header: %s: %s\n", what.c_str(), SDL_GetError());
  return 1;
}

// The file's own name, without its folders.
std::string file_name(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void write_header(std::ofstream& out, const std::string& source, const SDL_Surface& picture) {
  out << "// Made by the build from " << file_name(source) << "; do not edit.\n"
      << "#pragma once\n\n#include <SDL.h>\n\nnamespace program_icon {\n\n"
      << "inline constexpr int width = " << picture.w << ";\n"
      << "inline constexpr int height = " << picture.h << ";\n"
      << "inline constexpr Uint8 rgba[] = {";
  const auto* bytes = static_cast<const Uint8*>(picture.pixels);
  for (int y = 0; y < picture.h; ++y) {
    const Uint8* row = bytes + static_cast<std::ptrdiff_t>(y) * picture.pitch;
    for (int x = 0; x < picture.w * 4; ++x) {
      out << (x % 16 == 0 ? "\n    " : " ") << static_cast<int>(row[x]) << ',';
    }
  }
  out << "\n};\n\n}  // namespace program_icon\n";
}

void put_le(std::vector<Uint8>& out, Uint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<Uint8>(value >> (8 * i)));
  }
}

// The sizes Explorer, the taskbar and the Start menu ask for; each is a PNG of its own, as Windows
// reads them since Vista.
constexpr std::array<int, 6> ico_sizes{16, 24, 32, 48, 64, 256};

int write_ico(const std::string& source, const char* target) {
  std::vector<std::vector<Uint8>> pictures;
  for (const int size : ico_sizes) {
    SDL_RWops* file = SDL_RWFromFile(source.c_str(), "rb");
    if (file == nullptr) {
      return fail(source);
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(file, size, size);
    SDL_RWclose(file);
    if (picture == nullptr) {
      return fail(source);
    }
    // Room for the pixels unpacked, and for what PNG adds to them.
    std::vector<Uint8> png(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4 +
                           65536);
    SDL_RWops* sink = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    const int saved = sink == nullptr ? -1 : IMG_SavePNG_RW(picture, sink, 0);
    const Sint64 written = sink == nullptr ? 0 : SDL_RWtell(sink);
    if (sink != nullptr) {
      SDL_RWclose(sink);
    }
    SDL_FreeSurface(picture);
    if (saved != 0 || written <= 0) {
      return fail(source);
    }
    png.resize(static_cast<std::size_t>(written));
    pictures.push_back(std::move(png));
  }
  // The icon directory: a header, an entry per picture, then the pictures.
  std::vector<Uint8> ico;
  put_le(ico, 0, 2);
  put_le(ico, 1, 2);
  put_le(ico, static_cast<Uint32>(pictures.size()), 2);
  auto offset = static_cast<Uint32>(6 + 16 * pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int size = ico_sizes.at(i);
    put_le(ico, size == 256 ? 0 : static_cast<Uint32>(size), 1);  // 0 stands for 256
    put_le(ico, size == 256 ? 0 : static_cast<Uint32>(size), 1);
    put_le(ico, 0, 2);   // no palette, reserved
    put_le(ico, 1, 2);   // planes
    put_le(ico, 32, 2);  // bits per pixel
    put_le(ico, static_cast<Uint32>(pictures[i].size()), 4);
    put_le(ico, offset, 4);
    offset += static_cast<Uint32>(pictures[i].size());
  }
  for (const std::vector<Uint8>& png : pictures) {
    ico.insert(ico.end(), png.begin(), png.end());
  }
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "icon_header: %s: cannot be written\n", target);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 4 && std::string(argv[1]) == "--ico") {
    return write_ico(argv[2], argv[3]);
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_header SVG HEADER, or icon_header --ico SVG ICO\n");
    return 2;
  }
  const std::string source = argv[1];
  SDL_RWops* file = SDL_RWFromFile(source.c_str(), "rb");
  if (file == nullptr) {
    return fail(source);
  }
  SDL_Surface* loaded = IMG_LoadSVG_RW(file);
  SDL_RWclose(file);
  if (loaded == nullptr) {
    return fail(source);
  }
  // RGBA32 is red, green, blue, alpha in memory on every machine.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (picture == nullptr) {
    return fail(source);
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  write_header(out, source, *picture);
  SDL_FreeSurface(picture);
  out.close();
  if (!out) {
    std::fprintf(stderr, "icon_header: %s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
