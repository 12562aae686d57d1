// Run by the build: rasterises a program's SVG icon and writes it as a C++ header of RGBA bytes,
// so that the program carries its icon and reads no file for it.
// Usage: icon_header SVG HEADER. The picture keeps the SVG's own size. The header holds no path,
// date or build detail: two builds of the same SVG give the same bytes.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <string>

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

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_header SVG HEADER\n");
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
