// Forms: creation with Loaded and OnCreate, Screen's form list, closing, nested modal loops,
// Release, exceptions and message boxes.
#include <gtest/gtest.h>

#include "platform/controls/tests/TestControls.h"
#include "platform/win/Input.h"

using namespace pl;
using namespace controlstest;

namespace {

class FormTest : public testkit::ControlTest {};

std::vector<std::string>* gLog = nullptr;

class TLoggedBox : public TBox {
 public:
  PL_CLASS(TLoggedBox, TBox)
  TLoggedBox(TComponent* AOwner, std::string n) : TBox(AOwner), name(std::move(n)) {}
  std::string name;

 protected:
  void Loaded() override {
    TBox::Loaded();
    gLog->push_back("loaded " + name);
  }
};

class TBuiltForm : public TForm {
 public:
  PL_CLASS(TBuiltForm, TForm)
  explicit TBuiltForm(TComponent* AOwner, bool show = false) : TForm(AOwner) {
    gLog->push_back(std::string("building, loading: ") + ((ComponentState() & csLoading) ? "yes" : "no"));
    auto* first = TComponent::Create<TLoggedBox>(this, "first");
    first->SetParent(this);
    gLog->push_back(std::string("child loading: ") + ((first->ComponentState() & csLoading) ? "yes" : "no"));
    auto* second = TComponent::Create<TLoggedBox>(this, "second");
    second->SetParent(this);
    OnCreate = [this](TObject*) {
      gLog->push_back(std::string("OnCreate, handle: ") + (HandleAllocated() ? "yes" : "no"));
    };
    OnShow = [](TObject*) { gLog->push_back("OnShow"); };
    SetVisible(show);
  }
};

TEST_F(FormTest, CreationLoadsInOrderThenRunsOnCreateThenShowsAVisibleForm) {
  std::vector<std::string> log;
  gLog = &log;
  TBuiltForm* form = nullptr;
  Application->CreateForm(&form, true);
  ASSERT_TRUE(form);
  EXPECT_EQ(log, (std::vector<std::string>{"building, loading: yes", "child loading: yes", "loaded first", "loaded second",
                                           "OnCreate, handle: no", "OnShow"}));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(Application->MainForm(), form);
  EXPECT_FALSE(form->ComponentState() & csLoading);
  // Later forms are not the main form; Screen keeps creation order whatever is active.
  TBuiltForm* second = nullptr;
  Application->CreateForm(&second, true);
  TForm* third = TCustomForm::Create<TForm>(nullptr);
  EXPECT_EQ(Application->MainForm(), form);
  form->Show();
  ASSERT_EQ(Screen->FormCount(), 3);
  EXPECT_EQ(Screen->Forms(0), form);
  EXPECT_EQ(Screen->Forms(1), second);
  EXPECT_EQ(Screen->Forms(2), third);
  EXPECT_EQ(Screen->ActiveForm(), form);
  delete second;
  ASSERT_EQ(Screen->FormCount(), 2);
  EXPECT_EQ(Screen->Forms(1), third);
  EXPECT_THROW(Screen->Forms(2), EListError);
  delete form;
  EXPECT_EQ(Application->MainForm(), nullptr);
  gLog = nullptr;
}

TEST_F(FormTest, CloseAsksCloseQueryThenOnCloseAndActsOnTheAnswer) {
  TForm* main = nullptr;
  Application->CreateForm(&main);
  main->Show();
  TForm* form = ShownForm();
  bool canClose = false;
  TCloseAction action = caHide;
  std::vector<std::string> log;
  form->OnCloseQuery = [&](TObject*, bool& can) {
    log.push_back("query");
    can = canClose;
  };
  form->OnClose = [&](TObject*, TCloseAction& a) {
    log.push_back("close");
    EXPECT_EQ(a, caHide);
    a = action;
  };
  form->Close();  // refused
  EXPECT_TRUE(form->Visible());
  canClose = true;
  action = caNone;
  form->Close();  // OnClose keeps it
  EXPECT_TRUE(form->Visible());
  action = caHide;
  SendMessage(form->Handle(), WM_CLOSE, 0, 0);  // the system's close goes the same way
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(log, (std::vector<std::string>{"query", "query", "close", "query", "close"}));
  form->Show();
  action = caFree;
  TComponentRef<TForm> ref(form);
  form->Close();
  EXPECT_TRUE(ref);  // freed after the current message, not inside Close
  ProcessMessages();
  EXPECT_FALSE(ref);
  // Closing the main form ends the application whatever the action says (unless caNone).
  EXPECT_FALSE(QuitPosted());
  main->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  main->Close();
  EXPECT_TRUE(QuitPosted());
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormTest, ModalFormsNestAndAnInnerHandlerCanEndBoth) {
  TForm* main = ShownForm();
  auto* box = Child<TBox>(main, main, Bounds(0, 0, 50, 50));
  TForm* outer = TCustomForm::Create<TForm>(nullptr);
  TForm* inner = TCustomForm::Create<TForm>(nullptr);
  inner->SetBounds(500, 500, 100, 100);
  // The main window's capture is cancelled when the first loop starts.
  testkit::MouseDown({110, 110});
  ASSERT_EQ(GetCaptureControl(), box);
  Spy mainSpy(main, {WM_CANCELMODE});
  std::vector<std::string> log;
  int innerResult = -1;
  outer->OnShow = [&](TObject*) {
    log.push_back("outer shown");
    EXPECT_FALSE(IsWindowEnabled(main->Handle()));
    PostMessage(outer->Handle(), WM_USER, 0, 0);
  };
  outer->WindowProc = [&, base = outer->WindowProc](TMessage& m) {
    if (m.Msg == WM_USER) {
      innerResult = inner->ShowModal();
      log.push_back("inner returned");
      return;
    }
    base(m);
  };
  inner->OnShow = [&](TObject*) {
    log.push_back("inner shown");
    EXPECT_FALSE(IsWindowEnabled(outer->Handle()));
    PostMessage(inner->Handle(), WM_USER + 1, 0, 0);
  };
  inner->WindowProc = [&, base = inner->WindowProc](TMessage& m) {
    if (m.Msg == WM_USER + 1) {
      outer->SetModalResult(mrOk);  // the outer loop's answer, set from inside the inner one
      inner->SetModalResult(mrYes);
      return;
    }
    base(m);
  };
  inner->OnCloseQuery = [&](TObject*, bool& can) {
    log.push_back("inner closequery");
    can = true;
  };
  const int outerResult = outer->ShowModal();
  EXPECT_EQ(outerResult, mrOk);
  EXPECT_EQ(innerResult, mrYes);
  EXPECT_EQ(log, (std::vector<std::string>{"outer shown", "inner shown", "inner closequery",
                                           "inner returned"}));
  EXPECT_EQ(mainSpy.ids(), (std::vector<UINT>{WM_CANCELMODE}));
  EXPECT_EQ(GetCaptureControl(), nullptr);
  EXPECT_FALSE(outer->Visible());
  EXPECT_FALSE(inner->Visible());
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  EXPECT_FALSE(outer->FormState().Contains(fsModal));
  testkit::ResetInjection();
  // A visible form cannot go modal; a modal Close answers mrCancel.
  try {
    main->ShowModal();
    FAIL();
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "Cannot make a visible window modal");
  }
  inner->OnShow = [&](TObject*) { inner->Close(); };
  EXPECT_EQ(inner->ShowModal(), mrCancel);
}

TEST_F(FormTest, CloseQueryVetoesAModalResultAndTheLoopGoesOn) {
  TForm* dlg = TCustomForm::Create<TForm>(nullptr);
  int queries = 0;
  dlg->OnShow = [&](TObject*) { PostMessage(dlg->Handle(), WM_USER, 0, 0); };
  dlg->WindowProc = [&, base = dlg->WindowProc](TMessage& m) {
    if (m.Msg == WM_USER) {
      dlg->SetModalResult(mrOk);
      return;
    }
    base(m);
  };
  dlg->OnCloseQuery = [&](TObject*, bool& can) {
    can = ++queries > 1;
    if (!can) {
      EXPECT_EQ(dlg->ModalResult(), mrOk);
      PostMessage(dlg->Handle(), WM_USER, 0, 0);  // asks again later
    }
  };
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  EXPECT_EQ(queries, 2);
  // A quit request ends the loop with mrCancel.
  dlg->OnCloseQuery = nullptr;
  dlg->OnShow = [](TObject*) { PostQuitMessage(3); };
  EXPECT_EQ(dlg->ShowModal(), mrCancel);
  EXPECT_FALSE(dlg->Visible());
}

TEST_F(FormTest, ReleaseInsideAHandlerFreesTheFormAfterTheMessage) {
  TForm* form = ShownForm();
  auto* box = Child<TBox>(form, form, Bounds(0, 0, 50, 50));
  TComponentRef<TForm> ref(form);
  bool aliveAfterRelease = false;
  box->OnClick = [&](TObject*) {
    form->Release();
    aliveAfterRelease = ref && box->Width() == 50;
  };
  testkit::Click({110, 110});
  EXPECT_TRUE(aliveAfterRelease);
  ProcessMessages();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Screen->FormCount(), 0);
}

TEST_F(FormTest, ExceptionsInHandlersReachHandleExceptionAndItsMessageBox) {
  TForm* form = ShownForm();
  auto* box = Child<TBox>(form, form, Bounds(0, 0, 50, 50));
  Application->SetTitle("Tolvane");
  int which = 0;
  box->OnClick = [&](TObject*) {
    if (which == 0) throw EConvertError("'x' is not a valid integer value");
    if (which == 1) Abort();
    if (which == 2) throw std::runtime_error("文件损坏");
    throw EInvalidOperation("Done!");
  };
  for (which = 0; which < 4; ++which) testkit::Click({110, 110});
  ASSERT_EQ(Boxes().calls.size(), 3u);  // EAbort is silent
  EXPECT_EQ(Boxes().calls[0].Text, "'x' is not a valid integer value.");
  EXPECT_EQ(Boxes().calls[0].Caption, "Tolvane");
  EXPECT_EQ(Boxes().calls[0].Flags, MB_OK | MB_ICONSTOP);
  EXPECT_EQ(Boxes().calls[1].Text, "文件损坏.");
  EXPECT_EQ(Boxes().calls[2].Text, "Done!");
  // OnException takes over from the box.
  std::vector<std::string> seen;
  Application->OnException = [&](TObject* sender, const Exception& e) {
    seen.push_back(e.Message());
    EXPECT_EQ(sender, nullptr);
  };
  which = 0;
  testkit::Click({110, 110});
  EXPECT_EQ(seen, (std::vector<std::string>{"'x' is not a valid integer value"}));
  EXPECT_EQ(Boxes().calls.size(), 3u);
  // The message box answers through the seam; an empty caption shows the title.
  Boxes().answer = IDNO;
  EXPECT_EQ(Application->MessageBox("继续?", "", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(Boxes().calls.back().Caption, "Tolvane");
}

TEST_F(FormTest, MinimizeAndRestoreTellTheApplicationWindow) {
  TForm* main = nullptr;
  Application->CreateForm(&main);
  main->Show();
  std::vector<WPARAM> sizes;
  HWND app = Application->Handle();
  WNDPROC hook = MakeWndProc([&](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    if (msg == WM_SIZE) sizes.push_back(w);
    return DefWindowProc(h, msg, w, l);
  });
  LONG_PTR old = SetWindowLongPtr(app, GWLP_WNDPROC, hook.Value());
  Application->Minimize();
  EXPECT_TRUE(IsIconic(main->Handle()));
  Application->Restore();
  EXPECT_FALSE(IsIconic(main->Handle()));
  EXPECT_EQ(sizes, (std::vector<WPARAM>{SIZE_MINIMIZED, SIZE_RESTORED}));
  SetWindowLongPtr(app, GWLP_WNDPROC, old);
  FreeWndProc(hook);
}

}  // namespace
