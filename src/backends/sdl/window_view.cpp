/*
 * Scales the changed parts of the screen into the window's surface and gets them to the display.
 * Show fetches the surface, turns the changed bands into window rectangles, draws them and offers
 * them to X11Put first, with SDL as the fallback. Surface notices a new size or pixel format and
 * raises whole_, so that the next showing draws the full window; the pointer conversions call it
 * too, to work from the current size.
 */
#include "backends/sdl/window_view.h"

#include "platform/palette.h"

namespace {

// Whether the scaler can write the surface's pixels directly: 32 bits, 8 per channel.
bool Direct(const SDL_PixelFormat* format) {
  // A 16-bit 5-6-5 format loses 3 bits of red and fails; a 24-bit one fails on its 3 bytes.
  // Channel order does not matter, as MapColours packs the colours to suit it.
  return format->BytesPerPixel == 4 && format->Rloss == 0 && format->Gloss == 0 &&
         format->Bloss == 0;
}

SDL_Rect ToSdl(const platform::Rect& r) {
  return {r.x, r.y, r.width, r.height};
}

}  // namespace

WindowView::~WindowView() {
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
}

void WindowView::MapColours(const SDL_PixelFormat* format) {
  const Palette& palette = DefaultPalette();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours_[i] = SDL_MapRGB(format, palette[i][0], palette[i][1], palette[i][2]);
  }
}

SDL_Surface* WindowView::Surface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return nullptr;
  if (scaler_.Resize({surface->w, surface->h})) whole_ = true;
  if (surface->format->format != format_) {
    format_ = surface->format->format;
    whole_ = true;
    if (Direct(surface->format)) {
      MapColours(surface->format);
    } else {
      // The scaler will write into staging_, so the colours are packed for its format; the blit in
      // Draw converts them to the window's.
      SDL_PixelFormat* staged = SDL_AllocFormat(SDL_PIXELFORMAT_XRGB8888);
      if (staged == nullptr) return nullptr;
      MapColours(staged);
      SDL_FreeFormat(staged);
    }
  }
  if (!Direct(surface->format) &&
      (staging_ == nullptr || staging_->w != surface->w || staging_->h != surface->h)) {
    if (staging_ != nullptr) SDL_FreeSurface(staging_);
    staging_ =
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (staging_ == nullptr) return nullptr;
  }
  return surface;
}

void WindowView::Draw(SDL_Surface* surface, const ScreenPixels& screen,
                      const std::vector<SDL_Rect>& rects) {
  SDL_Surface* into = Direct(surface->format) ? surface : staging_;
  if (SDL_MUSTLOCK(into) && SDL_LockSurface(into) != 0) return;
  const platform::Target target{
      static_cast<std::uint32_t*>(into->pixels), into->pitch, {into->w, into->h}};
  for (const SDL_Rect& r : rects) scaler_.Draw(screen, colours_, {r.x, r.y, r.w, r.h}, target);
  if (SDL_MUSTLOCK(into)) SDL_UnlockSurface(into);
  if (into == staging_) {
    // Each rectangle is a copy because SDL_BlitSurface writes the clipped result back into its
    // destination argument, and Show still has to send the originals.
    for (SDL_Rect r : rects) SDL_BlitSurface(staging_, &r, surface, &r);
  }
}

bool WindowView::Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) {
  SDL_Surface* surface = Surface();
  if (surface == nullptr) {
    whole_ = true;  // what changed meanwhile is drawn with the rest once there is a surface
    return true;
  }
  std::vector<SDL_Rect> rects;
  if (whole_) {
    rects.push_back({0, 0, surface->w, surface->h});
  } else {
    for (const platform::Rect& band : changed) {
      const platform::Rect r = scaler_.WindowRectOf(band);
      if (!r.Empty()) rects.push_back(ToSdl(r));
    }
  }
  // Bands that cover no window pixel were dropped above. A full showing has its one rectangle, so
  // whole_ is already false on this return.
  if (rects.empty()) return false;
  whole_ = false;
  Draw(surface, screen, rects);
  const int count = static_cast<int>(rects.size());
  if (put_->Send(surface, rects.data(), count)) return false;
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), count);
  return true;
}

// Multiplies before dividing to keep whole-number precision: in a window 800 points and 1600
// pixels wide, x = 101 becomes 101 * 1600 / 800 = 202.
platform::ScreenPoint WindowView::ScreenPixelAt(int x, int y) {
  Surface();  // the window's size as of now
  int pointsWide = 0;
  int pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  const platform::Size pixels = scaler_.WindowSize();
  // On a display that counts points and pixels apart, a point is several pixels.
  const int px = pointsWide > 0 && pixels.width > 0 ? x * pixels.width / pointsWide : x;
  const int py = pointsHigh > 0 && pixels.height > 0 ? y * pixels.height / pointsHigh : y;
  return platform::WindowToScreen(scaler_.Area(), px, py);
}

void WindowView::PixelSize(float& across, float& down) {
  Surface();
  int pointsWide = 0;
  int pointsHigh = 0;
  SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
  const platform::Size pixels = scaler_.WindowSize();
  const platform::Rect& area = scaler_.Area();
  // The ratio of the widths serves both directions. With 800 points for 1600 pixels it is 0.5, so
  // an area 1280 pixels wide counts as 640 points, shared among kScreenWidth columns.
  const float toPoints =
      pixels.width > 0 ? static_cast<float>(pointsWide) / static_cast<float>(pixels.width) : 1.0f;
  across = static_cast<float>(area.width) * toPoints / kScreenWidth;
  down = static_cast<float>(area.height) * toPoints / kScreenHeight;
}
