#pragma once
// The catalogue of fixed item lists from which the options dialog's option boxes are filled:
// 94 lists, each with its id name ("RES23") and its item texts in box order. The catalogue is
// constant data that lives for the whole program; any thread may read it.

#include <cstdint>
#include <span>

namespace profiles {

// The list ids; the prefix names the box a list is made for (CH channels, RES frame size, VBR
// video bit rate, FPS frame rate, ABR audio bit rate, SR sample rate, ASP aspect mode, CMP the
// hidden disc-target box).
enum class OptionListId : std::uint8_t {
  CH1, CH2,
  RES1, RES2, RES3, RES4, RES5, RES6, RES7, RES8, RES9, RES10, RES11, RES12, RES13, RES14, RES15,
  RES16, RES17, RES18, RES19, RES20, RES21, RES22, RES23, RES24, RES25, RES26, RES27, RES28, RES29,
  VBR1, VBR2, VBR3, VBR4, VBR5, VBR6, VBR7, VBR8, VBR9, VBR10, VBR11, VBR12, VBR13, VBR14, VBR15,
  VBR16, VBR17, VBR18, VBR19, VBR20, VBR21, VBR22, VBR23, VBR24, VBR25, VBR26, VBR27, VBR28,
  VBR29, VBR30, VBR31, VBR32, VBR33, VBR34,
  FPS1, FPS2, FPS3, FPS4, FPS5, FPS6, FPS7, FPS8,
  ABR1, ABR2, ABR3, ABR4, ABR5, ABR6,
  SR1, SR2, SR3, SR4, SR5, SR6,
  ASP1, ASP2, ASP3,
  CMP1, CMP2, CMP3, CMP4, CMP5, CMP6,
};

inline constexpr int kOptionListCount = 94;

struct OptionList {
  OptionListId id;
  const char* name;                      // the id as text, "RES23"
  std::span<const char* const> items;    // UTF-8 texts in the order the box shows them
};

// Every list, in id order (OptionLists()[int(id)].id == id).
std::span<const OptionList> OptionLists() noexcept;
const OptionList& GetOptionList(OptionListId id) noexcept;

}  // namespace profiles
