#pragma once
// TPreviewer: a small stay-on-top tool window that shows the picture a task encoded last,
// captioned with its time stamp; the user drags it by any point of the picture and may close it.
// The window is made on the first paint, with the client size of that first bitmap, and belongs
// to the main thread.
//
// Ownership: the bitmap given to PaintFrame stays the caller's; it is read only while PaintFrame
// waits. The previewer owns its window.
// Threads: PaintFrame may be called on any thread; it paints on the main thread and waits for it
// (a direct call on the main thread). The destructor frees the window on the main thread the same
// way. Hold no lock that the main thread takes while calling either. The window's own procedure
// (main thread) handles the close (hide, FClosed) and the drag by the picture; several
// previewers may live at once.

#include <atomic>
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/gfx/Graphics.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

namespace media {

class TPreviewer : public pl::TObject {
 public:
  PL_CLASS(TPreviewer, pl::TObject)
  TPreviewer();
  ~TPreviewer() override;

  // Shows the frame; false once the user has closed the window (then nothing is painted).
  bool PaintFrame(pl::TBitmap* ABitmap, std::int32_t AFrameNumber, std::int64_t APTS);

  // The window, or null before the first paint (tests).
  pl::HWND FormHandle() const { return FFormHandle; }
  bool Closed() const { return FClosed; }

 private:
  void Paint();
  void CreateForm();
  void FreeForm();
  pl::LRESULT WndProc(pl::HWND hwnd, pl::UINT msg, pl::WPARAM wParam, pl::LPARAM lParam);

  pl::HWND FFormHandle{};
  pl::WNDPROC FProc;  // the window's procedure, freed with the window
  std::atomic<bool> FClosed{false};  // set on the main thread when the user closes the window
  pl::TBitmap* FBitmap = nullptr;
  std::int32_t FFrameNumber = 0;
  std::int64_t FPTS = 0;
};

}  // namespace media
