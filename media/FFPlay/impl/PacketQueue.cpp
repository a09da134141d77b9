#include "media/FFPlay/PacketQueue.h"

#include <new>

namespace media {

const std::uint8_t FlushPacketData[] = "FLUSH";

bool IsFlushPacket(const AVPacket* packet) {
  return packet != nullptr && packet->data == FlushPacketData;
}

bool IsEndPacket(const AVPacket* packet) {
  return packet != nullptr && packet->data == nullptr && packet->size == 0;
}

int TPacketQueue::NodeSize(const AVPacket* packet) {
  return packet->size + static_cast<int>(sizeof(TPacketNode));
}

TPacketQueue::~TPacketQueue() {
  std::lock_guard lock(mutex);
  FlushLocked();
}

void TPacketQueue::Init() {
  std::lock_guard lock(mutex);
  FlushLocked();
  abort_request = 0;
}

int TPacketQueue::Put(AVPacket* packet) {
  AVPacket* copy = ff::av_packet_alloc();
  if (copy == nullptr) {
    ff::av_packet_unref(packet);
    return -1;
  }
  if (IsFlushPacket(packet)) {
    // No buffer to reference: the data pointer is the marker.
    copy->data = packet->data;
    copy->size = packet->size;
    copy->stream_index = packet->stream_index;
    ff::av_packet_unref(packet);
  } else if (packet->buf != nullptr || packet->data == nullptr) {
    ff::av_packet_move_ref(copy, packet);
  } else if (ff::av_packet_ref(copy, packet) < 0) {  // copies data the packet does not own
    ff::av_packet_free(&copy);
    ff::av_packet_unref(packet);
    return -1;
  } else {
    ff::av_packet_unref(packet);
  }
  return Append(copy);
}

int TPacketQueue::Append(AVPacket* owned) {
  auto* node = new (std::nothrow) TPacketNode{owned, nullptr};
  if (node == nullptr) {
    ff::av_packet_free(&owned);
    return -1;
  }
  {
    std::lock_guard lock(mutex);
    if (last_pkt == nullptr)
      first_pkt = node;
    else
      last_pkt->next = node;
    last_pkt = node;
    nb_packets += 1;
    size += NodeSize(owned);
  }
  cond.notify_one();
  return 0;
}

int TPacketQueue::PutFlush() {
  AVPacket* packet = ff::av_packet_alloc();
  if (packet == nullptr) return -1;
  packet->data = const_cast<std::uint8_t*>(FlushPacketData);
  return Append(packet);
}

int TPacketQueue::PutEnd(int streamIndex) {
  AVPacket* packet = ff::av_packet_alloc();
  if (packet == nullptr) return -1;
  packet->stream_index = streamIndex;
  return Append(packet);
}

int TPacketQueue::Get(AVPacket* packet, bool block) {
  std::unique_lock lock(mutex);
  for (;;) {
    if (abort_request) return -1;
    if (TPacketNode* node = first_pkt) {
      first_pkt = node->next;
      if (first_pkt == nullptr) last_pkt = nullptr;
      nb_packets -= 1;
      size -= NodeSize(node->pkt);
      ff::av_packet_move_ref(packet, node->pkt);
      ff::av_packet_free(&node->pkt);
      delete node;
      return 1;
    }
    if (!block) return 0;
    cond.wait(lock);
  }
}

void TPacketQueue::Flush() {
  std::lock_guard lock(mutex);
  FlushLocked();
}

void TPacketQueue::FlushLocked() {
  while (TPacketNode* node = first_pkt) {
    first_pkt = node->next;
    ff::av_packet_free(&node->pkt);
    delete node;
  }
  last_pkt = nullptr;
  nb_packets = 0;
  size = 0;
}

void TPacketQueue::Abort() {
  {
    std::lock_guard lock(mutex);
    abort_request = 1;
  }
  cond.notify_all();
}

void TPacketQueue::End() { Flush(); }

}  // namespace media
