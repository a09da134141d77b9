// Run by hand to look at the forms: writes PNGs of the main window at start-up, the format
// chooser, the options dialog (for a video and an audio profile) and the about box next to
// $TOLVANE_GRAB_PNG ("-main", "-chooser", "-options", "-options-audio", "-about" before ".png"):
//   xvfb-run -a -s '-screen 0 1280x1024x24' env QT_QPA_PLATFORM=xcb TOLVANE_GRAB_PNG=/tmp/app.png
//     tolvane_app_tests --gtest_also_run_disabled_tests --gtest_filter='AppGrab.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/tests/AppTestKit.h"
#include "platform/gfx/ImageCodecs.h"
#include "platform/testkit/Testkit.h"

namespace apptest {
namespace {

class AppGrab : public AppTest {};

TEST_F(AppGrab, DISABLED_Forms) {
  if (!std::getenv("TOLVANE_GRAB_PNG")) GTEST_SKIP() << "TOLVANE_GRAB_PNG not set";
  app::TProgramForms f = Start();
  f.Form1->Show();
  SaveForm(f.Form1, "-main");
  f.Form7->Show();
  SaveForm(f.Form7, "-chooser");
  f.Form7->ShowCategory(13);
  SaveForm(f.Form7, "-chooser-audio");
  f.Form7->Hide();
  f.Form1->AFileName = "/v/clip.mkv";
  f.Form1->VideoSelectType = 800;
  f.Form8->Show();
  SaveForm(f.Form8, "-options");
  f.Form8->Hide();
  f.Form1->VideoSelectType = 200;
  f.Form8->Show();
  SaveForm(f.Form8, "-options-audio");
  f.Form8->Hide();
  f.Form4->Show();
  SaveForm(f.Form4, "-about");
}

}  // namespace
}  // namespace apptest
