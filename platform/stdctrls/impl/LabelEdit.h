#pragma once
// The in-place label editor the list view and tree view share: an "Edit" child of the control,
// subclassed so that Enter ends the edit, Esc cancels it and losing the focus ends it. The end
// reaches the control as kLabelEditEnd (wParam: 1 cancelled, 0 accepted); the control tells its
// parent (the editor still exists then) and destroys the editor. The parent may replace the editor's procedure further (the chain
// passes every message on to ours). UI thread only.

#include "platform/core/String.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/Window.h"

namespace pl {

constexpr UINT kLabelEditEnd = WM_USER + 0x0B00;

// Creates the editor, hidden, over Rect (client coordinates of Owner) holding Text in Font (null:
// the default GUI font). The control then asks its parent (which may reach the editor already)
// and either shows it or destroys it.
HWND CreateLabelEditor(HWND Owner, RECT Rect, const String& Text, HFONT Font);
// Shows the editor with its text selected and gives it the focus.
void ShowLabelEditor(HWND Editor);

}  // namespace pl
