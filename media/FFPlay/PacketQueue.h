#pragma once
// The player's packet queue: a FIFO of demuxed packets from the demux thread to one decoder, and
// the two special packets that travel in it. The flush packet (data pointer == FlushPacketData,
// no buffer) tells a decoder to reset after a seek or at the start; the end-of-input packet (no
// data, size 0) tells the video decoder that the input has ended.
//
// Ownership: the queue owns the packets it holds (each node an av_packet_alloc'd packet with its
// own reference). Put takes the caller's reference; Get moves the oldest one into the caller's
// packet, which then belongs to the caller (av_packet_unref it).
// Threads: every member may be called from any thread; one mutex and one condition guard the
// list. nb_packets, size and abort_request may be read without the lock (whole values).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "media/FFmpegLoader/FFmpegBinding.h"

namespace media {

// The flush packet is recognised by its data pointer only: it points here.
extern const std::uint8_t FlushPacketData[];
bool IsFlushPacket(const AVPacket* packet);
// A packet with no data and size 0 (the end-of-input packet, and the decoder's drain request).
bool IsEndPacket(const AVPacket* packet);

struct TPacketNode {
  AVPacket* pkt = nullptr;
  TPacketNode* next = nullptr;
};

class TPacketQueue {
 public:
  TPacketQueue() = default;
  ~TPacketQueue();  // frees what is still queued
  TPacketQueue(const TPacketQueue&) = delete;
  TPacketQueue& operator=(const TPacketQueue&) = delete;

  // Empties the queue and clears abort_request (the queue is usable again).
  void Init();
  // Appends the packet: unless it is the flush packet it is made to own its data; the queue then
  // holds the caller's reference and `packet` is left blank. 0, or -1 when the data cannot be
  // referenced or no node can be made (the packet is then dropped and blanked). Signals a waiting
  // Get. An aborted queue still accepts packets (they are freed by End or the destructor).
  int Put(AVPacket* packet);
  // Put of a new flush packet.
  int PutFlush();
  // Put of a new end-of-input packet for stream `streamIndex`.
  int PutEnd(int streamIndex);
  // Takes the oldest packet into `packet` (which must be blank or unreferenced): 1 taken, 0 none
  // and `block` false, -1 aborted (at once, also while blocked).
  int Get(AVPacket* packet, bool block);
  // Frees every queued packet; nb_packets and size become 0.
  void Flush();
  // Sets abort_request and wakes every blocked Get.
  void Abort();
  // Flush; the queue object stays, aborted or not, until destroyed.
  void End();

  // Bytes counted for one queued packet: its data size plus the node's own size.
  static int NodeSize(const AVPacket* packet);

  TPacketNode* first_pkt = nullptr;  // guarded by mutex
  TPacketNode* last_pkt = nullptr;
  std::atomic<int> nb_packets{0};
  std::atomic<int> size{0};  // data bytes plus node sizes
  std::atomic<int> abort_request{0};
  std::mutex mutex;
  std::condition_variable cond;

 private:
  // Queues `owned` (the queue's from now on) and signals a waiting Get: 0, or -1 when no node
  // can be made (the packet is then freed).
  int Append(AVPacket* owned);
  void FlushLocked();
};

}  // namespace media
