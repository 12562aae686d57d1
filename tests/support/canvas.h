// A window-sized software renderer on a plain surface, so drawing can be read back without a
// display.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>

#include "color.h"

class canvas {
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;

 public:
  canvas()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGBA8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 255, 255);
    SDL_RenderClear(renderer_);
  }
  canvas(const canvas&) = delete;
  canvas& operator=(const canvas&) = delete;
  ~canvas() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  [[nodiscard]] bool ready() const { return renderer_ != nullptr; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }

  [[nodiscard]] SDL_Color pixel(int x, int y) {
    SDL_RenderFlush(renderer_);
    return stored_pixel(x, y);
  }

 private:
  [[nodiscard]] SDL_Color stored_pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    SDL_Color c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

 public:
  // The smallest rectangle holding every pixel of this colour, and how many there are.
  struct extent {
    SDL_Rect box;
    int count;
  };
  [[nodiscard]] extent extent_of(SDL_Color c) {
    extent e{{0, 0, 0, 0}, 0};
    int x0 = 1024;
    int y0 = 768;
    int x1 = -1;
    int y1 = -1;
    SDL_RenderFlush(renderer_);
    for (int y = 0; y < 768; ++y) {
      for (int x = 0; x < 1024; ++x) {
        const SDL_Color p = stored_pixel(x, y);
        if (p.r == c.r && p.g == c.g && p.b == c.b) {
          ++e.count;
          x0 = x < x0 ? x : x0;
          y0 = y < y0 ? y : y0;
          x1 = x > x1 ? x : x1;
          y1 = y > y1 ? y : y1;
        }
      }
    }
    if (e.count > 0) {
      e.box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    return e;
  }
};

// What `draw` puts on a fresh canvas: exactly the pixels of `visible` in this colour, opaque
// where there are any.
template <typename Draw>
void expect_draws_only(Draw draw, const SDL_Rect& visible, const SDL_Color& color) {
  canvas screen;
  ASSERT_TRUE(screen.ready()) << SDL_GetError();
  draw(screen.renderer());
  const canvas::extent drawn = screen.extent_of(color);
  EXPECT_EQ(drawn.count, visible.w * visible.h) << color;
  if (drawn.count > 0) {
    EXPECT_EQ(drawn.box.x, visible.x);
    EXPECT_EQ(drawn.box.y, visible.y);
    EXPECT_EQ(drawn.box.w, visible.w);
    EXPECT_EQ(drawn.box.h, visible.h);
    EXPECT_EQ(screen.pixel(visible.x, visible.y), color);  // alpha included
  }
}
