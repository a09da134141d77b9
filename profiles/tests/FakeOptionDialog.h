#pragma once
// An options dialog made of recording controls: each control keeps its state like the real one
// and appends every call to one shared log ("frameSize.add 128*96", "frameSize.index 3",
// "frameSize.enabled 0"), so tests see the order of calls across controls.

#include <string>
#include <utility>
#include <vector>

#include "profiles/OptionDialog.h"

namespace profiles::fakes {

using CallLog = std::vector<std::string>;

// Appends "<name>.<call> <argument>" to the shared log.
class Recorder {
 public:
  Recorder(std::string name, CallLog& log) : name_(std::move(name)), log_(log) {}

 protected:
  void Record(const char* call, const std::string& argument) { log_.push_back(name_ + "." + call + " " + argument); }

 private:
  std::string name_;
  CallLog& log_;
};

class FakeControl : public OptionControl, Recorder {
 public:
  using Recorder::Recorder;
  void SetEnabled(bool on) override {
    enabled = on;
    Record("enabled", on ? "1" : "0");
  }
  bool enabled = true;
};

class FakeBox : public OptionBox, Recorder {
 public:
  using Recorder::Recorder;
  void SetEnabled(bool on) override {
    enabled = on;
    Record("enabled", on ? "1" : "0");
  }
  void AddItem(const pl::String& item) override {
    items.push_back(item);
    Record("add", item);
  }
  // As the combo box: the chosen item's text becomes the box's text.
  void SetItemIndex(int index) override {
    itemIndex = index;
    if (index >= 0 && index < static_cast<int>(items.size())) text = items[index];
    Record("index", std::to_string(index));
  }
  pl::String Text() const override { return text; }

  bool enabled = true;
  std::vector<pl::String> items;
  int itemIndex = -1;
  pl::String text;
};

class FakeEdit : public OptionEdit {
 public:
  void SetText(const pl::String& value) override { text = value; }
  pl::String Text() const override { return text; }
  pl::String text;
};

// The dialog's controls, empty as its show step leaves them before the lookup.
struct FakeOptionDialog {
  CallLog log;
  FakeBox channels{"channels", log}, frameSize{"frameSize", log}, videoBitrate{"videoBitrate", log},
      frameRate{"frameRate", log}, audioBitrate{"audioBitrate", log}, sampleRate{"sampleRate", log},
      aspect{"aspect", log}, target{"target", log};
  FakeControl flipHorizontal{"flipHorizontal", log}, flipVertical{"flipVertical", log}, negative{"negative", log};
  FakeEdit sourceName;
  OptionDialogControls controls{channels,       frameSize,    videoBitrate, frameRate,
                                audioBitrate,   sampleRate,   aspect,       target,
                                flipHorizontal, flipVertical, negative,     sourceName};

  // The boxes in fill order.
  std::vector<FakeBox*> Boxes() {
    return {&channels, &frameSize, &videoBitrate, &frameRate, &audioBitrate, &sampleRate, &aspect, &target};
  }
};

}  // namespace profiles::fakes
