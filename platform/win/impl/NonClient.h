#pragma once
// The default non-client model that DefWindowProc offers every message to first: frame and
// client geometry (WM_NCCALCSIZE), hit testing, the classic frame painting (WM_NCPAINT,
// WM_NCACTIVATE), non-client mouse (caption, sizing edges, caption buttons, scroll bars),
// WM_SYSCOMMAND with the modal move/size loop, and the system keys (Alt+F4, a lone Alt, Alt+char).
// UI thread only.

#include "platform/win/Messages.h"

namespace pl::impl {

// Answers true with `result` set when the message is one of the non-client duties and was
// handled; false leaves it to the rest of DefWindowProc.
bool NonClientDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The window layer tells the model that a window is being destroyed: a tracking loop on it ends
// and its frame state is forgotten.
void NonClientWindowGone(HWND hwnd);

}  // namespace pl::impl
