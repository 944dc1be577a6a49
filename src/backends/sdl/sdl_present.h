// Presenting the 640x480 screen in an SDL window: scaled by the largest whole factor that
// fits and centred between black bars, or scaled down to fit a window smaller than the
// screen, keeping its aspect; a notice may be drawn over the image, never into the screen.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

// Where the screen lies in a window of W x H pixels.
SDL_Rect fit_screen(int w, int h);

class Presenter {
 public:
  Presenter() = default;
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;
  ~Presenter() { close(); }

  // Presents through the window's own surface, which needs no 3-D driver; where the video
  // driver has none, through SDL's accelerated renderer, with a line on standard error.
  // An empty string on success, else the reason.
  std::string open(SDL_Window* window);
  void close();
  // Draws the current screen (and the notice) at the window's size now. Unless forced, an
  // unchanged screen is not drawn again.
  void present(bool force);
  // Text shown over the image until cleared; the next present draws it.
  void set_notice(std::string text) { notice_ = std::move(text); }
  // Where the screen lay in the window at the last present, in window pixels.
  SDL_Rect image() const { return image_; }

 private:
  void draw_with_surface();
  void draw_with_renderer();
  void notice_shapes();

  SDL_Window* window_ = nullptr;
  // The screen as RGBA, and the same pixels as an SDL surface; made once.
  std::vector<unsigned char> frame_;
  std::vector<unsigned char> shown_;
  SDL_Surface* frame_surface_ = nullptr;
  // Only for the accelerated fallback.
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::string notice_;
  // The notice as rectangles in window pixels: its box, then its border and letters.
  std::vector<SDL_Rect> notice_box_;
  std::vector<SDL_Rect> notice_ink_;
  SDL_Rect image_{0, 0, 0, 0};
};

}  // namespace platform
