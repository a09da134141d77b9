#include "platform/stdctrls/impl/LabelEdit.h"

#include "platform/stdctrls/Edit.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace pl {
namespace {

constexpr const char* kOldProc = "TolvaneLabelEditProc";

LRESULT EditorProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const WNDPROC old(GetProp(h, kOldProc));
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | CallWindowProc(old, h, msg, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        SendMessage(GetParent(h), kLabelEditEnd, wParam == VK_ESCAPE ? 1 : 0, 0);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == '\r' || wParam == 27) return 0;
      break;
    case WM_KILLFOCUS: {
      LRESULT r = CallWindowProc(old, h, msg, wParam, lParam);
      if (IsWindow(h)) SendMessage(GetParent(h), kLabelEditEnd, 0, 0);
      return r;
    }
    case WM_NCDESTROY: {
      LRESULT r = CallWindowProc(old, h, msg, wParam, lParam);
      RemoveProp(h, kOldProc);
      return r;
    }
    default:
      break;
  }
  return CallWindowProc(old, h, msg, wParam, lParam);
}

}  // namespace

HWND CreateLabelEditor(HWND Owner, RECT Rect, const String& Text, HFONT Font) {
  RegisterEditClass();
  HWND e = CreateWindowEx(0, "Edit", Text, WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, Rect.Left, Rect.Top,
                          Rect.Width(), Rect.Height(), Owner, 0, nullptr);
  if (!e) return e;
  static const WNDPROC proc = MakeWndProc(EditorProc);
  SetProp(e, kOldProc, SetWindowLongPtr(e, GWLP_WNDPROC, proc.Value()));
  const HGDIOBJ font = Font ? HGDIOBJ(Font) : GetStockObject(DEFAULT_GUI_FONT);
  SendMessage(e, WM_SETFONT, static_cast<WPARAM>(font.Value()), 0);
  return e;
}

void ShowLabelEditor(HWND Editor) {
  if (!IsWindow(Editor)) return;
  SendMessage(Editor, EM_SETSEL, 0, -1);
  ShowWindow(Editor, SW_SHOW);
  SetFocus(Editor);
}

}  // namespace pl
