#pragma once
// The in-place label editor the list view and tree view share: an "Edit" child of the control,
// subclassed so that Enter ends the edit, Esc cancels it and losing the focus ends it. The end
// reaches the control as kLabelEditEnd (wParam: 1 cancelled, 0 accepted); the control reads the
// text and destroys the editor. The parent may replace the editor's procedure further (the chain
// passes every message on to ours). UI thread only.

#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/Window.h"

namespace pl {

constexpr UINT kLabelEditEnd = WM_USER + 0x0B00;

// Creates the editor over Rect (client coordinates of Owner) holding Text, all selected and
// focused, in Font (null: the default GUI font).
HWND CreateLabelEditor(HWND Owner, RECT Rect, const String& Text, HFONT Font);

}  // namespace pl
