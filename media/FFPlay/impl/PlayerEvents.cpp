// Events and frame access: the file-open event, state changes and position reports through the
// play-event ring to the event thread, the frame hook and CurrentFrame.
#include <cmath>
#include <cstdlib>

#include "media/FFPlay/impl/PlayerInternal.h"
#include "media/FFmpegLoader/MyUtils.h"
#include "media/FFmpegLogger/FFmpegLogger.h"
#include "platform/core/Format.h"

namespace media {

namespace {
// A position change of at most this many microseconds is not reported.
constexpr std::int64_t kPositionStep = 10000;
// Stop waits at most this long for the events of an ended playback to be delivered.
constexpr int kDeliverWaitSteps = 500;
constexpr std::uint32_t kDeliverStepMs = 10;
}  // namespace

// ---- file open ----

void TCustomPlayer::DoFileOpen() {
  TFileOpenEvent handler;
  {
    std::lock_guard lock(FHandlerLock);
    handler = FOnFileOpen;
  }
  TPlayerStateUse use(*this);
  if (use && handler) {
    const TVideoState& is = *use;
    const std::int64_t duration = is.IsImage2 ? 0 : is.Duration;
    int frameWidth = -1, frameHeight = -1;
    if (is.video_stream >= 0 && is.video_codec && is.video_codec->width != 0) {
      frameWidth = is.video_codec->width;
      frameHeight = is.video_codec->height;
    }
    int screenWidth = Fscreen_width, screenHeight = Fscreen_height;
    handler(this, duration, frameWidth, frameHeight, screenWidth, screenHeight);
    Fscreen_width = screenWidth;
    Fscreen_height = screenHeight;
  }
  if (FScreenHandle.load() && (Fscreen_width == 0 || Fscreen_height == 0)) {
    pl::RECT client{};
    if (pl::GetClientRect(FScreenHandle, &client)) {
      Fscreen_width = client.Right - client.Left;
      Fscreen_height = client.Bottom - client.Top;
    }
  }
}

// ---- state and position ----

void TCustomPlayer::ChangeState(TPlayState state) {
  FState = state;
  bool listening;
  {
    std::lock_guard lock(FHandlerLock);
    listening = static_cast<bool>(FOnState);
  }
  if (listening) FPlayEvent.PushPlayEvent({kPlayEventState, state});
}

void TCustomPlayer::UpdatePosition() {
  TVideoState* is = FVideoState;
  if (!is || is->IsImage2) return;
  std::int64_t p;
  {
    // One measurement at a time (the refresh step, and the video thread at the end of the input):
    // a later one is never delivered before an earlier one.
    std::lock_guard lock(FPositionLock);
    // The serial first: a request sets seek_clock_stale before it counts, so a measurement that
    // carries a request's serial finds its clock stale, and one that a request overtakes carries
    // the serial before it (its report is dropped).
    const std::uint32_t serial = FSeekSerial;
    // A seek under way: the clock still tells the old place, which is no position any more.
    if (is->seek_clock_stale) return;
    if (is->video_stream >= 0 && is->SoundLeads()) {
      // No picture gives the time yet: the sound does (unknown after a seek by bytes until it
      // has decoded from there).
      const double clock = is->GetPlayClock();
      if (std::isnan(clock)) return;
      p = pl::Round(clock * 1000000.0) - is->StartTime;
    } else if (is->video_stream >= 0) {
      p = pl::Round(is->GetPictureClock() * 1000000.0) - is->StartTime;
    } else if (is->audio_stream >= 0) {
      p = pl::Round(is->GetAudioClock() * 1000000.0) - is->StartTime;
      const std::int64_t audioDuration = is->AudioDuration;
      if (audioDuration > 0 && p >= audioDuration && is->Duration > audioDuration) p = is->Duration;
    } else {
      return;
    }
    // Until a seek asks for another place the position never goes back: a clock that ran ahead
    // of a late picture, or a measurement overtaken by a later one, leaves it standing. The first
    // measurement after a request is reported whatever the last report was: that one belonged to
    // the place before (its delivery is dropped once the request has counted).
    const std::int64_t measured = FCurrentPTS;
    const bool sameSeek = serial == FPositionSerial;
    if (sameSeek && measured >= 0 && p < measured) p = measured;
    if (!sameSeek) FLastPTS = AV_NOPTS_VALUE;
    FPositionSerial = serial;
    FCurrentPTS = p;
    if (is->Duration > 0 && p >= is->Duration) {
      p = is->Duration;
      if (FLastPTS != is->Duration) FLastPTS = 0;  // the end is always reported
    }
    const std::int64_t last = FLastPTS;
    if (last == AV_NOPTS_VALUE || std::llabs(p - last) > kPositionStep) {
      FLastPTS = p;
      bool listening;
      {
        std::lock_guard handlers(FHandlerLock);
        listening = static_cast<bool>(FOnPosition);
      }
      if (listening) FPlayEvent.PushPlayEvent({kPlayEventPosition, p, serial});
    }
    if (is->IsDevice == 0 && is->ReachEOF == 1) {
      if (is->video_stream < 0) {
        if (is->EventEOF == 0) ChangeState(psEnd);
      } else if ((is->video_drained || !is->video_thread_running) && is->pictq_size == 0) {
        // Once per end, and only when the decoder has given its last picture and it left the
        // queue: pictures it still gives would clear EventEOF and the end would be raised again,
        // and the end's position would precede those of the pictures still queued.
        int raised = 0;
        if (is->EventEOF.compare_exchange_strong(raised, 1)) ChangeState(psEnd);
      }
    }
  }
  const std::int64_t playTime = FPlayTime;
  if (playTime != AV_NOPTS_VALUE) {
    const std::int64_t start = Fstart_time;
    const std::int64_t end = start != AV_NOPTS_VALUE ? start + playTime : playTime;
    if (p >= end) {
      switch (FRepeatType.load()) {
        case rtStop:
          Stop(false);
          break;
        case rtLoop:
          // Until the seek back has shown its first picture the clock still runs past the end:
          // seeking again then would start the seek over and over.
          if (FSeeking) break;
          if (start != AV_NOPTS_VALUE)
            Seek(start, {}, false);
          else
            Seek(0, TSeekFlags{sfAny}, false);
          break;
        case rtNone:
          break;
      }
    }
  }
}

// ---- the event thread ----

void TCustomPlayer::StartEventThread() {
  if (FEventThread.joinable()) return;
  FEventThreadDone.ResetEvent();
  FEventThread = std::thread([this] {
    EventThreadExecute();
    FEventThreadDone.SetEvent();
  });
}

void TCustomPlayer::EndEventThread() {
  if (!FEventThread.joinable()) return;
  FPlayEvent.PushPlayEvent({kPlayEventQuit, 0});
  // It may be waiting for the main thread to run a handler: keep serving it.
  WaitServing(FEventThreadDone, pl::INFINITE);
  FEventThread.join();
}

void TCustomPlayer::WaitForEventsDelivered() {
  if (!FEventThread.joinable()) return;
  // Inside a handler the event thread waits for this very call: it cannot deliver meanwhile.
  if ((FInMainHandler && pl::IsMainThread()) || std::this_thread::get_id() == FEventThread.get_id())
    return;
  for (int step = 0; step < kDeliverWaitSteps && (!FPlayEvent.Empty() || FDelivering); ++step) {
    if (pl::IsMainThread())
      pl::CheckSynchronize(kDeliverStepMs);
    else
      pl::Sleep(kDeliverStepMs);
  }
}

void TCustomPlayer::EventThreadExecute() {
  for (;;) {
    FPlayEvent.Event.WaitFor(pl::INFINITE);
    // Set before the entry leaves the ring, so a waiter never sees neither.
    FDelivering = true;
    const TPlayEventItem item = FPlayEvent.PopPlayEvent();
    if (item.Kind == kPlayEventQuit) break;
    if (item.Kind != kPlayEventPosition && item.Kind != kPlayEventState) {
      FDelivering = false;
      continue;
    }
    if (item.Kind == kPlayEventPosition) {
      FEventPTS = item.Value;
      FEventSeekSerial = item.SeekSerial;
    } else
      FEventState = static_cast<TPlayState>(item.Value);
    const pl::TThreadMethod deliver = [this, kind = item.Kind] {
      const bool main = pl::IsMainThread();
      if (main) FInMainHandler = true;
      try {
        if (kind == kPlayEventPosition)
          DoPosition();
        else
          DoState();
      } catch (...) {
        if (main) FInMainHandler = false;
        throw;
      }
      if (main) FInMainHandler = false;
    };
    try {
      if (FTriggerEventInMainThread)
        CallInMainThread(deliver);
      else
        deliver();
    } catch (const std::exception& e) {
      ReportError(e.what(), false);
    }
    FDelivering = false;
  }
  FDelivering = false;
  ff::SDL_TLSCleanup();
}

void TCustomPlayer::DoPosition() {
  // Measured before a seek that came since (still in the ring, or waiting for this thread).
  if (FEventSeekSerial != FSeekSerial) return;
  TPositionEvent handler;
  {
    std::lock_guard lock(FHandlerLock);
    handler = FOnPosition;
  }
  if (handler) handler(this, FEventPTS);
}

void TCustomPlayer::DoState() {
  TPlayStateEvent handler;
  {
    std::lock_guard lock(FHandlerLock);
    handler = FOnState;
  }
  if (handler) handler(this, FEventState);
}

// ---- the frame hook ----

bool TCustomPlayer::DoHook(AVFrame* picture, double pts) {
  if (!FHook) return false;
  THookEvent handler;
  {
    std::lock_guard lock(FHandlerLock);
    handler = FOnHook;
  }
  TVideoState* is = FVideoState;
  if (!handler || !picture) return false;
  const int w = picture->width, h = picture->height;
  // The bitmap follows each picture's size.
  if (!FrameToBitmap(FHookContext, PictureOf(*picture), AV_PIX_FMT_YUV420P, w, h)) {
    ReportError("Cannot initialize the toRGB conversion context", false);
    return false;
  }
  pl::TBitmap* bitmap = FHookContext.Bitmap.get();
  bitmap->Canvas()->Lock();
  try {
    handler(this, bitmap, pl::Round(pts * 1000000.0) - (is ? is->StartTime : 0));
  } catch (const std::exception& e) {
    bitmap->Canvas()->Unlock();
    ReportError(String("Error occurs OnHook: ") + e.what(), false);
    return false;
  }
  bitmap->Canvas()->Unlock();

  TAVPicture& rgb = FHookContext.RGBPicture;
  if (!rgb.data[0] || bitmap->Width() != w || bitmap->Height() != h) return false;
  const int bytes = std::min(rgb.linesize[0], bitmap->BytesPerLine());
  for (int y = 0; y < h; ++y)
    std::memcpy(rgb.data[0] + static_cast<std::ptrdiff_t>(y) * rgb.linesize[0],
                bitmap->ScanLine(y), static_cast<std::size_t>(bytes));
  FHookContext.fromRGB_convert_ctx = ff::sws_getCachedContext(
      FHookContext.fromRGB_convert_ctx, w, h, FHookContext.RGBPixFmt, w, h, AV_PIX_FMT_YUV420P,
      SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (!FHookContext.fromRGB_convert_ctx) {
    ReportError("Cannot initialize the fromRGB conversion context", false);
    return false;
  }
  ff::sws_scale(FHookContext.fromRGB_convert_ctx, rgb.data, rgb.linesize, 0, h, picture->data,
                picture->linesize);
  return true;
}

// ---- CurrentFrame ----

pl::TBitmap* TCustomPlayer::CurrentFrame() {
  std::int64_t pts = 0;
  return CurrentFrame(pts);
}

pl::TBitmap* TCustomPlayer::CurrentFrame(std::int64_t& APTS) {
  TRGBConvertContext& ctx = FRGBContext;
  if (!ctx.Bitmap) ctx.Bitmap = CreateRGBBitmap(0, 0, ctx.BMPPixFmt);
  pl::TBitmap* bitmap = ctx.Bitmap.get();
  APTS = -1;
  TPlayerStateUse use(*this);
  if (!use || use->video_stream < 0) {
    bitmap->SetSize(0, 0);
    return bitmap;
  }
  TVideoState& is = *use;
  const int width = is.video_codec ? is.video_codec->width : 0;
  const int height = is.video_codec ? is.video_codec->height : 0;
  const auto black = [&] {
    bitmap->SetSize(width, height);
    bitmap->Canvas()->Lock();
    bitmap->Canvas()->Brush()->SetColor(pl::clBlack);
    bitmap->Canvas()->FillRect(pl::TRect(0, 0, width, height));
    bitmap->Canvas()->Unlock();
  };
  // A first picture waiting for the sound is not on screen yet: black.
  if (is.picture_waits) {
    black();
    return bitmap;
  }
  const auto convert = [&](const AVFrame& frame, double pts) {
    APTS = pl::Round(pts * 1000000.0) - is.StartTime;
    if (!FrameToBitmap(ctx, PictureOf(frame), AV_PIX_FMT_YUV420P, frame.width, frame.height))
      bitmap->SetSize(0, 0);
  };
  {
    // The picture on screen.
    TDisplay& d = *FDisplay;
    std::lock_guard lock(d.shownLock);
    if (d.hasShown && d.shown) {
      convert(*d.shown, d.shownPts);
      return bitmap;
    }
  }
  // Nothing drawn yet: the next picture to show, when one is queued.
  black();
  TQueuedPicture& slot = is.pictq[is.pictq_rindex];
  std::lock_guard lock(slot.mutex);
  APTS = pl::Round(slot.pts * 1000000.0) - is.StartTime;
  if (slot.frame) convert(*slot.frame, slot.pts);
  return bitmap;
}

}  // namespace media
