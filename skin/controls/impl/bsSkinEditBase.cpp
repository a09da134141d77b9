#include "platform/controls/Forms.h"
#include "platform/gfx/Gdi.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"
#include "skin/controls/bsParentBackground.h"
#include "skin/controls/bsSkinEdit.h"
#include "skin/core/bsSkinStrings.h"

namespace skin {

using namespace pl;

const char* const TbsCustomEdit::SysMenuFallbackTexts[8] = {
    "Undo", "-", "Cut", "Copy", "Paste", "Delete", "-", "Select All"};

namespace {

// The interface-text keys of the context menu's items, in the order of the fallback texts.
constexpr const char* kSysMenuKeys[8] = {"EDIT_UNDO",  "",           "EDIT_CUT", "EDIT_COPY",
                                         "EDIT_PASTE", "EDIT_DELETE", "",        "EDIT_SELECTALL"};

int CodePointCount(const String& S) {
  int n = 0;
  for (unsigned char c : S)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

TbsCustomEdit::TbsCustomEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
  TControlStyle s = ControlStyle();
  s.Include(csOpaque);
  SetControlStyle(s);
}

TbsCustomEdit::~TbsCustomEdit() {
  delete FSysPopupMenu;
  FSysPopupMenu = nullptr;
}

void TbsCustomEdit::SetEditTransparent(bool Value) {
  FEditTransparent = Value;
  if (HandleAllocated()) RecreateWnd();
}

void TbsCustomEdit::CreateParams(TCreateParams& Params) {
  TCustomMaskEdit::CreateParams(Params);
  Params.Style &= ~WS_BORDER;
  Params.ExStyle &= ~WS_EX_CLIENTEDGE;
  if (PasswordChar() != 0)
    Params.Style |= ES_PASSWORD;
  else
    Params.Style |= ES_MULTILINE;
}

void TbsCustomEdit::Change() {
  TCustomMaskEdit::Change();
  if (FEditTransparent) RedrawBuffered();
}

void TbsCustomEdit::PaintEditBackground(HDC DC, int W, int H) {
  TBitmap b;
  b.SetSize(W, H);
  DrawParentImageInRect(this, TRect{0, 0, W, H}, b.Canvas());
  BitBlt(DC, 0, 0, W, H, b.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TbsCustomEdit::PaintBuffered(HDC DC) {
  if (!DC || Width() <= 0 || Height() <= 0) return;
  const bool was = FStopDraw;
  FStopDraw = true;
  try {
    TBitmap b;
    b.SetSize(Width() + 1, Height() + 1);
    HDC mem = b.Canvas()->Handle();
    Perform(WM_ERASEBKGND, mem.Value(), 0);
    Perform(WM_PAINT, mem.Value(), 0);
    b.Canvas()->Refresh();
    BitBlt(DC, 0, 0, Width(), Height(), b.Canvas()->Handle(), 0, 0, SRCCOPY);
  } catch (...) {
    FStopDraw = was;
    throw;
  }
  FStopDraw = was;
}

void TbsCustomEdit::RedrawBuffered() {
  if (!HandleAllocated()) return;
  HDC dc = GetDC(Handle());
  if (!dc) return;
  try {
    PaintBuffered(dc);
  } catch (...) {
    ReleaseDC(Handle(), dc);
    throw;
  }
  ReleaseDC(Handle(), dc);
}

bool TbsCustomEdit::RefusedWhileReadOnly(const TMessage& Message) const {
  if (!FReadOnly) return false;
  switch (Message.Msg) {
    case WM_CHAR:
      return Message.WParam != 3;  // Ctrl+C copies
    case WM_KEYDOWN:
      // Delete and Shift+Del (cut) modify; so does Shift+Ins (paste) (Ctrl+Ins copies).
      return Message.WParam == VK_DELETE ||
             (Message.WParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0);
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
      return true;
    default:
      return false;
  }
}

void TbsCustomEdit::CreateSysPopupMenu() {
  delete FSysPopupMenu;
  FSysPopupMenu = nullptr;
  auto* menu = TComponent::Create<TPopupMenu>(this);
  FSysPopupMenu = menu;
  menu->SetPopupComponent(this);
  TbsResourceStrData* strings = ContextMenuStrings();
  const int selStart = SelStart(), selEnd = selStart + SelLength();
  const bool hasSel = selStart < selEnd;
  const bool clip = !Clipboard()->AsText().empty();
  const int len = CodePointCount(Text());
  const bool enabled[8] = {CanUndo(), true, hasSel && !FReadOnly, hasSel, clip && !FReadOnly,
                           hasSel && !FReadOnly, true, !(selStart == 0 && selEnd == len)};
  const std::function<void()> actions[8] = {
      [this] { Undo(); }, nullptr, [this] { Cut(); },            [this] { Copy(); },
      [this] { Paste(); }, [this] { ClearSelection(); }, nullptr, [this] { SelectAll(); }};
  for (int i = 0; i < 8; ++i) {
    auto* item = TComponent::Create<TMenuItem>(menu);
    String caption = SysMenuFallbackTexts[i];
    if (strings && kSysMenuKeys[i][0]) {
      const String s = strings->GetResStr(kSysMenuKeys[i]);
      if (!s.empty()) caption = s;
    }
    item->SetCaption(caption);
    item->SetEnabled(enabled[i]);
    if (actions[i]) {
      auto action = actions[i];
      item->OnClick = [action](TObject*) { action(); };
    }
    menu->Items()->Add(item);
  }
}

void TbsCustomEdit::ShowContextMenu(TMessage& Message) {
  if (PopupMenu()) {
    TCustomMaskEdit::WndProc(Message);
    return;
  }
  CreateSysPopupMenu();
  int x = static_cast<short>(LOWORD(static_cast<DWORD>(Message.LParam)));
  int y = static_cast<short>(HIWORD(static_cast<DWORD>(Message.LParam)));
  // Only the keyboard's request (-1, -1) opens at the centre; any other point is a real one,
  // also left of or above the primary monitor.
  if (x == -1 && y == -1) {
    const TPoint origin = ClientToScreen(TPoint{0, 0});
    x = origin.X + Width() / 2;
    y = origin.Y + Height() / 2;
  }
  Message.Result = 0;
  TComponentRef<TControl> self(this);
  FSysPopupMenu->Popup(x, y);
  (void)self;
}

void TbsCustomEdit::WndProc(TMessage& Message) {
  if (RefusedWhileReadOnly(Message) &&
      !(Message.Msg == WM_CHAR && (Message.WParam == 13 || Message.WParam == 27))) {
    Message.Result = 0;
    return;
  }
  switch (Message.Msg) {
    case WM_CHAR:
      if (Message.WParam == 13 || Message.WParam == 27) {
        char32_t key = static_cast<char32_t>(Message.WParam);
        if (OnKeyPress) {
          auto h = OnKeyPress;
          h(this, key);
        }
        if (TCustomForm* form = GetParentForm(this))
          form->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam);
        Message.Result = 0;
        return;
      }
      {
        TComponentRef<TControl> self(this);
        TCustomMaskEdit::WndProc(Message);
        if (self && FEditTransparent) RedrawBuffered();
      }
      return;
    case WM_SETFONT:
      TCustomMaskEdit::WndProc(Message);
      if (HandleAllocated())
        SendMessage(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(2, 0));
      return;
    case WM_CONTEXTMENU:
      ShowContextMenu(Message);
      return;
    case WM_LBUTTONDOWN:
      TCustomMaskEdit::WndProc(Message);
      FDown = true;
      if (FEditTransparent) RedrawBuffered();
      return;
    case WM_LBUTTONUP:
      TCustomMaskEdit::WndProc(Message);
      FDown = false;
      return;
    case WM_SETFOCUS:
      TCustomMaskEdit::WndProc(Message);
      if (FEditTransparent) RedrawBuffered();
      if (AutoSelect()) SelectAll();
      return;
    case WM_KILLFOCUS:
      TCustomMaskEdit::WndProc(Message);
      if (FEditTransparent) RedrawBuffered();
      return;
    case CM_CANCELMODE: {
      TCustomMaskEdit::WndProc(Message);
      if (OnEditCancelMode) {
        auto h = OnEditCancelMode;
        h(reinterpret_cast<TControl*>(Message.LParam));
      }
      return;
    }
    case WM_BSMENUCOMMANDDONE:
      // The menu that sent this is still running: free it once it has returned.
      if (Message.WParam == 0 && HandleAllocated())
        PostMessage(Handle(), WM_BSMENUCOMMANDDONE, 1, 0);
      else if (Message.WParam == 1) {
        delete FSysPopupMenu;
        FSysPopupMenu = nullptr;
      }
      return;
    case WM_PAINT:
      if (FStopDraw || !FEditTransparent) {
        TCustomMaskEdit::WndProc(Message);
        return;
      }
      {
        HDC dc(static_cast<std::uint64_t>(Message.WParam));
        if (dc) {
          PaintBuffered(dc);
        } else {
          PAINTSTRUCT ps;
          dc = BeginPaint(Handle(), &ps);
          if (!dc) return;
          try {
            PaintBuffered(dc);
          } catch (...) {
            EndPaint(Handle(), &ps);
            throw;
          }
          EndPaint(Handle(), &ps);
        }
      }
      return;
    case WM_ERASEBKGND:
      if (!FEditTransparent) {
        TCustomMaskEdit::WndProc(Message);
        return;
      }
      if (FStopDraw)
        PaintEditBackground(HDC(static_cast<std::uint64_t>(Message.WParam)), Width(), Height());
      else
        RedrawBuffered();
      Message.Result = 1;
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      if (!FEditTransparent) {
        TCustomMaskEdit::WndProc(Message);
        return;
      }
      {
        HDC dc(static_cast<std::uint64_t>(Message.WParam));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(Font()->Color()));
        Message.Result = static_cast<LRESULT>(GetStockObject(NULL_BRUSH).Value());
      }
      return;
    default:
      TCustomMaskEdit::WndProc(Message);
  }
}

}  // namespace skin
