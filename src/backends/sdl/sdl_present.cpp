/*
 * Draws the rendered screen into a window by one of two paths, chosen once in open and told apart
 * afterwards by whether renderer_ is set. Each present renders into frame_, compares it with the
 * last drawn copy in shown_, and lets the chosen path compute image_, build the notice rectangles
 * from it, and paint background, image, notice box and ink in that order.
 */
#include "backends/sdl/sdl_present.h"

#include <algorithm>
#include <cstdio>

#include "platform/capture.h"
#include "platform/font.h"
#include "platform/graphics.h"

namespace platform {

SDL_Rect fit_screen(int w, int h) {
  // Integer division makes this the largest whole factor: 1920x1080 gives min(3, 2) = 2, so a
  // 1280x960 image at (320, 60).
  const int scale = std::min(w / screen_width, h / screen_height);
  int image_w = scale * screen_width;
  int image_h = scale * screen_height;
  if (scale < 1) {
    // Smaller than the screen: the whole screen, as large as the narrower side allows.
    image_w = std::min(w, h * screen_width / screen_height);
    // A 600x480 window gives width min(600, 640) = 600 and height 450, leaving 15 rows above and
    // below.
    image_h = image_w * screen_height / screen_width;
  }
  return {(w - image_w) / 2, (h - image_h) / 2, image_w, image_h};
}

namespace {

// Never returns an empty string for a non-empty fallback, since open's callers read empty as
// success.
std::string failure(const char* fallback) {
  const std::string reason = SDL_GetError();
  return reason.empty() ? fallback : reason;
}

}  // namespace

std::string Presenter::open(SDL_Window* window) {
  window_ = window;
  render_screen_rgba(frame_);
  shown_ = frame_;
  // The surface borrows frame_'s memory instead of copying it, so later renders show up in it
  // without a new surface; frame_ must keep its storage while the surface lives.
  frame_surface_ = SDL_CreateRGBSurfaceWithFormatFrom(frame_.data(), screen_width, screen_height, 32,
                                                      screen_width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!frame_surface_) return failure("no surface for the screen");
  // Pixels are copied as they are, with alpha ignored.
  SDL_SetSurfaceBlendMode(frame_surface_, SDL_BLENDMODE_NONE);
  // Without the hint SDL puts a renderer behind the window surface, and with it OpenGL.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Returning here leaves renderer_ null, which sends every present down the surface path.
  if (SDL_GetWindowSurface(window_)) return "";
  std::fprintf(stderr, "pitchora-edit: no window surface (%s); presenting through the accelerated renderer\n",
               SDL_GetError());
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) return failure("no renderer");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, screen_width,
                               screen_height);
  if (!texture_) return failure("no texture");
  return "";
}

// Also cleans up after an open that failed halfway. The texture goes before the renderer that owns
// it, and the nulled pointers let the destructor call this again without freeing twice.
void Presenter::close() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (frame_surface_) SDL_FreeSurface(frame_surface_);
  texture_ = nullptr;
  renderer_ = nullptr;
  frame_surface_ = nullptr;
  window_ = nullptr;
}

void Presenter::present(bool force) {
  if (!window_) return;
  render_screen_rgba(frame_);
  // An unforced call compares only screen pixels, so a changed notice or window size needs force
  // to appear.
  if (!force && frame_ == shown_) return;
  shown_ = frame_;
  if (renderer_) {
    draw_with_renderer();
  } else {
    draw_with_surface();
  }
}

// The surface is SDL's, at the size SDL last saw the window take; a resize still on its
// way brings an event, and with it the next present.
void Presenter::draw_with_surface() {
  // Fetched for every draw, because a resize invalidates the earlier surface.
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  image_ = fit_screen(target->w, target->h);
  notice_shapes();
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  // A copy, because the blit takes a writable rectangle and image_ must keep the full placement.
  SDL_Rect destination = image_;
  SDL_BlitScaled(frame_surface_, nullptr, target, &destination);
  SDL_FillRects(target, notice_box_.data(), static_cast<int>(notice_box_.size()),
                SDL_MapRGB(target->format, 0, 0, 0));
  SDL_FillRects(target, notice_ink_.data(), static_cast<int>(notice_ink_.size()),
                SDL_MapRGB(target->format, 255, 255, 255));
  SDL_UpdateWindowSurface(window_);
}

void Presenter::draw_with_renderer() {
  SDL_UpdateTexture(texture_, nullptr, frame_.data(), screen_width * 4);
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  image_ = fit_screen(w, h);
  // Needs the image_ just computed, from which the notice takes its position and scale.
  notice_shapes();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &image_);
  SDL_RenderFillRects(renderer_, notice_box_.data(), static_cast<int>(notice_box_.size()));
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderFillRects(renderer_, notice_ink_.data(), static_cast<int>(notice_ink_.size()));
  SDL_RenderPresent(renderer_);
}

// The notice: white 8x8 letters in a black box with a white border, near the image's top
// left corner, at the image's scale.
void Presenter::notice_shapes() {
  notice_box_.clear();
  notice_ink_.clear();
  if (notice_.empty()) return;
  // At least 1, so the notice keeps whole pixels over a shrunken image. For a 1280-wide image s is
  // 2, and five letters give a box of 92x28.
  const int s = std::max(1, image_.w / screen_width);
  const int pad = 3 * s;
  const int text_w = 8 * s * static_cast<int>(notice_.size());
  const SDL_Rect box{image_.x + 8 * s, image_.y + 8 * s, text_w + 2 * pad, 8 * s + 2 * pad};
  notice_box_.push_back(box);
  notice_ink_.push_back({box.x, box.y, box.w, s});
  notice_ink_.push_back({box.x, box.y + box.h - s, box.w, s});
  notice_ink_.push_back({box.x, box.y, s, box.h});
  notice_ink_.push_back({box.x + box.w - s, box.y, s, box.h});
  const int text_x = box.x + pad;
  const int text_y = box.y + pad;
  for (size_t c = 0; c < notice_.size(); ++c) {
    const unsigned char* glyph = font8x8[static_cast<unsigned char>(notice_[c])];
    for (int row = 0; row < 8; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        // The high bit is the leftmost pixel; each set bit becomes one s-by-s square.
        if (!(glyph[row] & (0x80 >> bit))) continue;
        notice_ink_.push_back({text_x + (static_cast<int>(c) * 8 + bit) * s, text_y + row * s, s, s});
      }
    }
  }
}

}  // namespace platform
