// The display: the drawing surface, slot allocation, the picture with its aspect and subtitles,
// and the hand-over of each drawing to the host window. Play thread unless said otherwise.
#include "media/FFPlay/PlayerDisplay.h"

#include <algorithm>

#include "media/FFPlay/impl/PlayerInternal.h"
#include "platform/core/Format.h"
#include "platform/win/MessageLoop.h"

namespace media {

// ---- arithmetic ----

TDisplayRect PictureRect(int width, int height, float aspectRatio, int picWidth, int picHeight,
                         AVRational sar) {
  double aspect;
  if (aspectRatio < 0 && width != 0 && height != 0) {
    aspect = static_cast<double>(width) / height;
  } else if (aspectRatio > 0) {
    aspect = aspectRatio;
  } else {
    aspect = sar.num != 0 && sar.den != 0 ? static_cast<double>(sar.num) / sar.den : 0;
    if (aspect <= 0) aspect = 1.0;
    if (picWidth > 0 && picHeight > 0) aspect = aspect * picWidth / picHeight;
  }
  if (aspect <= 0) aspect = 1.0;
  TDisplayRect r;
  r.h = height & ~1;  // shown sizes are even
  r.w = static_cast<int>(pl::Round(r.h * aspect)) & ~1;
  if (r.w > width) {
    r.w = width;
    r.h = static_cast<int>(pl::Round(r.w / aspect)) & ~1;
  }
  r.x = (width - r.w) / 2;
  r.y = (height - r.h) / 2;
  return r;
}

void BlendSubtitleRect(std::uint8_t* const planes[3], const int linesize[3],
                       const AVSubtitleRect& rect, int W, int H) {
  if (!rect.data[0] || !rect.data[1] || W <= 0 || H <= 0) return;
  const int dw = std::clamp(rect.w, 0, W);
  const int dh = std::clamp(rect.h, 0, H);
  const int dx = std::clamp(rect.x, 0, W - dw);
  const int dy = std::clamp(rect.y, 0, H - dh);
  const auto* palette = reinterpret_cast<const std::uint32_t*>(rect.data[1]);
  const auto entry = [&](int x, int y) {  // picture coordinates inside the clipped rectangle
    return palette[rect.data[0][(y - dy) * rect.linesize[0] + (x - dx)]];
  };
  for (int y = dy; y < dy + dh; ++y) {
    std::uint8_t* row = planes[0] + static_cast<std::ptrdiff_t>(y) * linesize[0];
    for (int x = dx; x < dx + dw; ++x) {
      const std::uint32_t p = entry(x, y);
      const unsigned a = p >> 24, luma = (p >> 16) & 0xFF;
      row[x] = static_cast<std::uint8_t>(((255 - a) * row[x] + a * luma) / 255);
    }
  }
  if (dw == 0 || dh == 0) return;
  for (int cy = dy / 2; cy <= (dy + dh - 1) / 2; ++cy) {
    for (int cx = dx / 2; cx <= (dx + dw - 1) / 2; ++cx) {
      unsigned k = 0, sumA = 0, sumU = 0, sumV = 0;
      for (int y = 2 * cy; y <= 2 * cy + 1; ++y)
        for (int x = 2 * cx; x <= 2 * cx + 1; ++x) {
          if (x < dx || x >= dx + dw || y < dy || y >= dy + dh) continue;
          const std::uint32_t p = entry(x, y);
          ++k;
          sumA += p >> 24;
          sumU += (p >> 8) & 0xFF;
          sumV += p & 0xFF;
        }
      const unsigned A = sumA >> 2;
      std::uint8_t& u = planes[1][static_cast<std::ptrdiff_t>(cy) * linesize[1] + cx];
      std::uint8_t& v = planes[2][static_cast<std::ptrdiff_t>(cy) * linesize[2] + cx];
      u = static_cast<std::uint8_t>((u * k * (255 - A) + A * sumU) / (255 * k));
      v = static_cast<std::uint8_t>((v * k * (255 - A) + A * sumV) / (255 * k));
    }
  }
}

int AudioDisplayBits(int height) {
  int bits = 1;
  while (bits < 30 && (1 << bits) < 2 * height) ++bits;
  return bits;
}

// ---- the display objects ----

TCustomPlayer::TDisplay::~TDisplay() {
  FreeSurface();
  if (window && ff::SDL_DestroyWindow) ff::SDL_DestroyWindow(window);
  if (shown && ff::av_frame_free) ff::av_frame_free(&shown);
}

void TCustomPlayer::TDisplay::FreeSurface() {
  if (texture) ff::SDL_DestroyTexture(texture);
  if (renderer) ff::SDL_DestroyRenderer(renderer);
  if (screen) ff::SDL_FreeSurface(screen);
  texture = nullptr;
  renderer = nullptr;
  screen = nullptr;
  textureWidth = textureHeight = 0;
}

int TCustomPlayer::VideoOpen(TVideoState& is, bool force) {
  TDisplay& d = *FDisplay;
  // With a host SDL's video output starts only when full screen asks for it.
  if (Fis_full_screen && FScreenHandle.load() && Ffs_screen_width <= 0) {
    SDL_DisplayMode mode{};
    if (InitSDLWindow(true) && ff::SDL_GetCurrentDisplayMode(0, &mode) == 0) {
      Ffs_screen_width = mode.w;
      Ffs_screen_height = mode.h;
    } else {
      ReportError(String("SDL: could not set video mode. ") + ff::SDL_GetError(), false);
    }
  }
  const bool full = Fis_full_screen && Ffs_screen_width > 0 && Ffs_screen_height > 0;
  int w, h;
  if (full) {
    w = Ffs_screen_width;
    h = Ffs_screen_height;
  } else if (Fscreen_width > 0 && Fscreen_height > 0) {
    w = Fscreen_width;
    h = Fscreen_height;
  } else if (const TQueuedPicture& slot = is.pictq[is.pictq_windex]; slot.width > 0) {
    // The size of the pictures, from the slot being allocated (the video thread may rebuild its
    // filter graph at any time, so the sink is not read here).
    w = slot.width;
    h = slot.height;
  } else {
    w = 640;
    h = 480;
  }
  // An empty area still gets a surface, so drawing never divides by a zero size.
  w = std::max(w, 2);
  h = std::max(h, 2);
  if (!force && d.screen && d.fullScreen == full && d.screen->w == is.width && d.screen->w == w &&
      d.screen->h == is.height && d.screen->h == h)
    return 0;

  d.FreeSurface();
  d.screen = ff::SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (d.screen) d.renderer = ff::SDL_CreateSoftwareRenderer(d.screen);
  if (!d.renderer) {
    d.FreeSurface();
    ReportError("SDL: could not set video mode.", false);
    return -1;
  }
  // Out of full screen before the window takes its windowed size; into it once the window exists.
  if (!full) SetFullScreenWindow(false, w, h);
  if (!FScreenHandle.load()) {  // a window of SDL's own
    if (!d.window)
      d.window = ff::SDL_CreateWindow("FFPlayer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                      w, h, SDL_WINDOW_RESIZABLE);
    else if (!full)
      ff::SDL_SetWindowSize(d.window, w, h);
    if (d.window) ff::SDL_SetWindowTitle(d.window, "FFPlayer");
  }
  if (full) SetFullScreenWindow(true, w, h);
  ff::SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  ff::SDL_RenderClear(d.renderer);
  is.width = w;
  is.height = h;
  is.xpos = is.xleft;
  return 0;
}

void TCustomPlayer::SetFullScreenWindow(bool AFull, int AWidth, int AHeight) {
  TDisplay& d = *FDisplay;
  if (d.fullScreen == AFull) return;
  d.fullScreen = AFull;
  if (!FScreenHandle.load()) {
    // The player's own window covers the display and comes back to its size afterwards.
    if (d.window) ff::SDL_SetWindowFullscreen(d.window, AFull ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return;
  }
  if (AFull) {
    if (!d.window)
      d.window = ff::SDL_CreateWindow("FFPlayer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, AWidth,
                                      AHeight, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else if (d.window) {
    ff::SDL_DestroyWindow(d.window);
    d.window = nullptr;
  }
  // The host shows black while the pictures are elsewhere, and the pictures again afterwards.
  {
    std::lock_guard lock(d.frameLock);
    d.hostBlank = AFull;
    d.frame.clear();
    d.frameWidth = d.frameHeight = 0;
  }
  if (!d.presentPending.exchange(true) && !pl::PostMessage(FScreenHandle, FPresentMessage, 0, 0))
    d.presentPending = false;
}

void TCustomPlayer::AllocPicture(TVideoState& is) { is.AllocPicture(); }

void TCustomPlayer::VideoDisplay() {
  TVideoState* is = FVideoState;
  if (!is) return;
  // The surface is this playback's once VideoOpen has given it its size: one left by the
  // playback before (an open after an open) still holds that one's last drawing.
  if ((!FDisplay->screen || is->width == 0) && VideoOpen(*is, false) < 0) return;
  if (is->audio_stream >= 0 && is->show_audio != saNone)
    DisplayAudio(*is);
  else if (is->video_stream >= 0)
    DisplayVideoImage(*is);
  PresentScreen();
}

void TCustomPlayer::DisplayVideoImage(TVideoState& is) {
  TDisplay& d = *FDisplay;
  int w, h;
  AVRational sar;
  {
    std::lock_guard lock(d.shownLock);
    if (is.picture_waits) {  // no picture of this place yet: black, and none on screen
      d.hasShown = false;
      ff::SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
      ff::SDL_RenderClear(d.renderer);
      return;
    }
    // A queued picture is the one to show; without one (a redraw while paused) the picture on
    // screen is drawn again: the read slot then holds an old picture or none.
    if (is.pictq_size > 0 || !d.hasShown) {
      TQueuedPicture& slot = is.pictq[is.pictq_rindex];
      std::lock_guard slotLock(slot.mutex);
      const AVFrame* src = slot.frame;
      if (!src) return;
      if (!d.shown || d.shown->width != src->width || d.shown->height != src->height) {
        ff::av_frame_free(&d.shown);
        d.hasShown = false;
        d.shown = ff::av_frame_alloc();
        if (!d.shown) return;
        d.shown->format = AV_PIX_FMT_YUV420P;
        d.shown->width = src->width;
        d.shown->height = src->height;
        if (ff::av_frame_get_buffer(d.shown, 0) < 0) {
          ff::av_frame_free(&d.shown);
          return;
        }
      }
      ff::av_image_copy(d.shown->data, d.shown->linesize,
                        const_cast<const std::uint8_t**>(src->data), src->linesize,
                        AV_PIX_FMT_YUV420P, src->width, src->height);
      d.shownPts = slot.pts;
      d.shownSar = slot.sample_aspect_ratio;
      d.hasShown = true;

      // Subtitles blend into the copy, so a redraw never blends twice.
      if (is.subtitle_stream >= 0 && is.subpq_size > 0) {
        const TQueuedSubtitle& sp = is.subpq[is.subpq_rindex];
        if (slot.pts >= sp.pts + sp.subtitle.start_display_time / 1000.0) {
          std::uint8_t* planes[3] = {d.shown->data[0], d.shown->data[1], d.shown->data[2]};
          const int lines[3] = {d.shown->linesize[0], d.shown->linesize[1], d.shown->linesize[2]};
          for (unsigned i = 0; i < sp.subtitle.num_rects; ++i)
            if (sp.subtitle.rects[i]->type == SUBTITLE_BITMAP)
              BlendSubtitleRect(planes, lines, *sp.subtitle.rects[i], src->width, src->height);
        }
      }
    }
    w = d.shown->width;
    h = d.shown->height;
    sar = d.shownSar;
    if (!d.texture || d.textureWidth != w || d.textureHeight != h) {
      if (d.texture) ff::SDL_DestroyTexture(d.texture);
      d.texture = ff::SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_IYUV,
                                        SDL_TEXTUREACCESS_STREAMING, w, h);
      d.textureWidth = d.texture ? w : 0;
      d.textureHeight = d.texture ? h : 0;
      if (!d.texture) return;
    }
    ff::SDL_UpdateYUVTexture(d.texture, nullptr, d.shown->data[0], d.shown->linesize[0],
                             d.shown->data[1], d.shown->linesize[1], d.shown->data[2],
                             d.shown->linesize[2]);
  }
  const TDisplayRect r = PictureRect(is.width, is.height, FAspectRatio, w, h, sar);
  const SDL_Rect dst{is.xleft + r.x, is.ytop + r.y, r.w, r.h};
  ff::SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  ff::SDL_RenderClear(d.renderer);
  ff::SDL_RenderCopy(d.renderer, d.texture, nullptr, &dst);
  is.no_background = 0;
}

void TCustomPlayer::PresentScreen() {
  TDisplay& d = *FDisplay;
  if (!d.screen || !d.renderer) return;
  ff::SDL_RenderPresent(d.renderer);  // ends the renderer's batch: the surface is current
  if (!FScreenHandle.load() || d.fullScreen) {
    if (!d.window) return;
    if (SDL_Surface* target = ff::SDL_GetWindowSurface(d.window)) {
      ff::SDL_UpperBlit(d.screen, nullptr, target, nullptr);
      ff::SDL_UpdateWindowSurface(d.window);
    }
    return;
  }
  {
    std::lock_guard lock(d.frameLock);
    const int w = d.screen->w, h = d.screen->h;
    d.frame.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      std::copy_n(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(
                                                             d.screen->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) *
                                                             d.screen->pitch),
                  w, d.frame.data() + static_cast<std::ptrdiff_t>(y) * w);
    d.frameWidth = w;
    d.frameHeight = h;
  }
  // One message at a time: the host paints the newest frame when it gets to it.
  if (!d.presentPending.exchange(true) &&
      !pl::PostMessage(FScreenHandle, FPresentMessage, 0, 0))
    d.presentPending = false;  // the host is gone
}

}  // namespace media
