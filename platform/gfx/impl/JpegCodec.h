#pragma once
// Private: libjpeg-turbo over byte buffers. Decoding gives 24-bit B,G,R rows (grey files are
// expanded); encoding writes a baseline (sequential Huffman) JFIF file at the given quality.
// Any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/impl/CodecCommon.h"

namespace pl::impl {

// Raises EInvalidGraphic with libjpeg's reason for malformed or truncated data.
BgrRaster DecodeJpeg(const std::uint8_t* data, std::size_t size);
// quality 1..100 (clamped).
std::vector<std::uint8_t> EncodeJpeg(const BgrRaster& image, int quality);

}  // namespace pl::impl
