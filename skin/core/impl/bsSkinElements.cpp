#include "skin/core/bsSkinElements.h"

using namespace pl;

namespace skin {

namespace {

struct ElementKind {
  const char* Kind;
  const char* ClassName;
  std::unique_ptr<TbsDataSkinControl> (*Create)(const String& IDName);
};

template <class T>
std::unique_ptr<TbsDataSkinControl> Make(const String& IDName) {
  return std::make_unique<T>(IDName);
}

template <class T>
constexpr ElementKind Kind(const char* Keyword) {
  return {Keyword, T::StaticClassName(), &Make<T>};
}

// Compared in this order by both directions.
constexpr ElementKind kKinds[] = {
    Kind<TbsDataSkinPanelControl>("panel"),
    Kind<TbsDataSkinExPanelControl>("expanel"),
    Kind<TbsDataSkinMenuButtonControl>("menubutton"),
    Kind<TbsDataSkinButtonControl>("button"),
    Kind<TbsDataSkinCheckRadioControl>("checkradio"),
    Kind<TbsDataSkinGaugeControl>("gauge"),
    Kind<TbsDataSkinSplitterControl>("splitter"),
    Kind<TbsDataSkinTrackBarControl>("trackbar"),
    Kind<TbsDataSkinLabelControl>("label"),
    Kind<TbsDataSkinStdLabelControl>("stdlabel"),
    Kind<TbsDataSkinUpDownControl>("updown"),
    Kind<TbsDataSkinGridControl>("grid"),
    Kind<TbsDataSkinTabControl>("tab"),
    Kind<TbsDataSkinMainMenuBar>("mainmenubar"),
    Kind<TbsDataSkinControlBar>("controlbar"),
    Kind<TbsDataSkinAppMenu>("appmenu"),
    Kind<TbsDataSkinMemoControl>("memo"),
    Kind<TbsDataSkinEditControl>("edit"),
    Kind<TbsDataSkinCheckListBox>("checklistbox"),
    Kind<TbsDataSkinListBox>("listbox"),
    Kind<TbsDataSkinComboBox>("combobox"),
    Kind<TbsDataSkinScrollBarControl>("scrollbar"),
    Kind<TbsDataSkinSpinEditControl>("spinedit"),
    Kind<TbsDataSkinScrollBoxControl>("scrollbox"),
    Kind<TbsDataSkinTreeView>("treeview"),
    Kind<TbsDataSkinBevel>("bevel"),
    Kind<TbsDataSkinSlider>("slider"),
    Kind<TbsDataSkinListView>("listview"),
    Kind<TbsDataSkinRichEdit>("richedit"),
};

}  // namespace

std::unique_ptr<TbsDataSkinControl> CreateSkinControl(const String& Kind, const String& IDName) {
  for (const ElementKind& kind : kKinds)
    if (Kind == kind.Kind) return kind.Create(IDName);
  return nullptr;
}

String GetSkinControlKind(const TbsDataSkinControl& Control) {
  for (const ElementKind& kind : kKinds)
    if (Control.InheritsFrom(kind.ClassName)) return kind.Kind;
  return "";
}

}  // namespace skin
