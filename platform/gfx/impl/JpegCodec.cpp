// libjpeg over byte buffers. libjpeg reports errors through error_exit, which jumps back with
// longjmp; every setjmp below sits in a function whose frame (and every frame the jump crosses:
// libjpeg's and the callbacks') holds no object with a destructor. The C++ callers own the
// libjpeg structures.

#include "platform/gfx/impl/JpegCodec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

namespace pl::impl {
namespace {

constexpr const char* kKind = "JPEG";
constexpr std::size_t kChunk = 64 * 1024;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  bool truncated;
  char message[JMSG_LENGTH_MAX];
};

void OnErrorExit(j_common_ptr cinfo) {
  ErrorManager* e = reinterpret_cast<ErrorManager*>(cinfo->err);
  cinfo->err->format_message(cinfo, e->message);
  std::longjmp(e->jump, 1);
}

// Warnings are dropped except the one for data that ends early, which makes the load fail.
void OnEmitMessage(j_common_ptr cinfo, int level) {
  ErrorManager* e = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
    e->truncated = true;
    cinfo->err->format_message(cinfo, e->message);
  }
}

void InitErrors(ErrorManager* e) {
  std::memset(e, 0, sizeof *e);
  jpeg_std_error(&e->pub);
  e->pub.error_exit = OnErrorExit;
  e->pub.emit_message = OnEmitMessage;
}

// ---- Decoding ---------------------------------------------------------------------------------

struct DecodeJob {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  const std::uint8_t* data;
  std::size_t size;
  bool created;
};

bool ReadHeader(DecodeJob* job) {
  if (setjmp(job->err.jump)) return false;
  job->cinfo.err = &job->err.pub;
  jpeg_create_decompress(&job->cinfo);
  job->created = true;
  jpeg_mem_src(&job->cinfo, job->data, static_cast<unsigned long>(job->size));
  jpeg_read_header(&job->cinfo, TRUE);
  job->cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_calc_output_dimensions(&job->cinfo);
  return true;
}

bool ReadRows(DecodeJob* job, std::uint8_t* pixels, std::size_t stride) {
  if (setjmp(job->err.jump)) return false;
  jpeg_start_decompress(&job->cinfo);
  while (job->cinfo.output_scanline < job->cinfo.output_height && !job->err.truncated) {
    JSAMPROW row = pixels + stride * job->cinfo.output_scanline;
    jpeg_read_scanlines(&job->cinfo, &row, 1);
  }
  if (!job->err.truncated) jpeg_finish_decompress(&job->cinfo);
  return !job->err.truncated;
}

struct Decompressor {
  DecodeJob job{};
  ~Decompressor() {
    if (job.created) jpeg_destroy_decompress(&job.cinfo);
  }
};

// ---- Encoding ---------------------------------------------------------------------------------

struct Destination {
  jpeg_destination_mgr pub;
  std::vector<std::uint8_t>* out;
  std::uint8_t buffer[kChunk];
};

void OnInitDestination(j_compress_ptr cinfo) {
  Destination* d = reinterpret_cast<Destination*>(cinfo->dest);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = kChunk;
}

boolean OnEmptyBuffer(j_compress_ptr cinfo) {
  Destination* d = reinterpret_cast<Destination*>(cinfo->dest);
  if (!AppendNoThrow(*d->out, d->buffer, kChunk)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
  d->pub.next_output_byte = d->buffer;
  d->pub.free_in_buffer = kChunk;
  return TRUE;
}

void OnTermDestination(j_compress_ptr cinfo) {
  Destination* d = reinterpret_cast<Destination*>(cinfo->dest);
  if (!AppendNoThrow(*d->out, d->buffer, kChunk - d->pub.free_in_buffer))
    ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
}

struct EncodeJob {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  Destination* dest;
  const BgrRaster* image;
  int quality;
  bool created;
};

bool WriteAll(EncodeJob* job) {
  if (setjmp(job->err.jump)) return false;
  jpeg_compress_struct& c = job->cinfo;
  c.err = &job->err.pub;
  jpeg_create_compress(&c);
  job->created = true;
  job->dest->pub.init_destination = OnInitDestination;
  job->dest->pub.empty_output_buffer = OnEmptyBuffer;
  job->dest->pub.term_destination = OnTermDestination;
  c.dest = &job->dest->pub;
  c.image_width = static_cast<JDIMENSION>(job->image->width);
  c.image_height = static_cast<JDIMENSION>(job->image->height);
  c.input_components = 3;
  c.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, job->quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(job->image->Row(static_cast<int>(c.next_scanline)));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  return true;
}

}  // namespace

BgrRaster DecodeJpeg(const std::uint8_t* data, std::size_t size) {
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8) RaiseInvalidImage(kKind, "no JPEG start marker");
  Decompressor d;
  InitErrors(&d.job.err);
  d.job.data = data;
  d.job.size = size;
  if (!ReadHeader(&d.job)) RaiseInvalidImage(kKind, d.job.err.message);
  const jpeg_decompress_struct& c = d.job.cinfo;
  if (!ImageSizeAllowed(c.output_width, c.output_height, 3) || c.output_components != 3)
    RaiseInvalidImage(kKind, "the size " + std::to_string(c.output_width) + "x" +
                                 std::to_string(c.output_height) + " is out of range");
  BgrRaster image;
  image.width = static_cast<int>(c.output_width);
  image.height = static_cast<int>(c.output_height);
  image.pixels.assign(image.Stride() * image.height, 0);
  if (!ReadRows(&d.job, image.pixels.data(), image.Stride()))
    RaiseInvalidImage(kKind, d.job.err.message);
  return image;
}

std::vector<std::uint8_t> EncodeJpeg(const BgrRaster& image, int quality) {
  if (!ImageSizeAllowed(image.width, image.height, 3) || image.pixels.size() < image.Stride() * image.height)
    RaiseInvalidImage(kKind, "nothing to save");
  std::vector<std::uint8_t> out;
  auto dest = std::make_unique<Destination>();
  dest->out = &out;
  struct Compressor {
    EncodeJob job{};
    ~Compressor() {
      if (job.created) jpeg_destroy_compress(&job.cinfo);
    }
  } c;
  InitErrors(&c.job.err);
  c.job.dest = dest.get();
  c.job.image = &image;
  c.job.quality = std::clamp(quality, 1, 100);
  if (!WriteAll(&c.job)) RaiseInvalidImage(kKind, c.job.err.message);
  return out;
}

}  // namespace pl::impl
