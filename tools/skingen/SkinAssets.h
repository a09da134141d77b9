#pragma once
// The program's sounds and pictures, all made here: the snapshot click and the reminder chime
// (synthesised 16-bit WAV), the tool-button and menu icons, the format chooser's category icons,
// the logo and the about picture (RGBA PNG painted with QPainter). Needs a Qt GUI application;
// runs on its thread.

#include <cstdint>
#include <string>
#include <vector>

namespace skingen {

struct TAssetFile {
  std::string Name;  // relative path, e.g. "sounds/cam.wav"
  std::vector<std::uint8_t> Bytes;
  bool Embed;        // compiled into the program
};

std::vector<TAssetFile> MakeAssets();

// A mono 16-bit PCM WAV file of the samples (-1..1), peak-normalised to PeakDb dBFS.
std::vector<std::uint8_t> MakeWav(const std::vector<double>& Samples, int Rate, double PeakDb);

}  // namespace skingen
