// The queue slots and the enabled states of the queue and run commands.
#include <gtest/gtest.h>

#include "app/queue/ControlStates.h"
#include "app/queue/QueueSlots.h"

using namespace app;

TEST(QueueSlots, RemoveMovesTheSlotToTheEndAndTheNextAddUsesTheNextFreeSlot) {
  TQueueSlots slots;
  media::TInputOptions io;
  media::TOutputOptions oo;
  for (const char* name : {"a", "b", "c", "d"}) {
    io.FileName = name;
    slots.Store(io, oo);
  }
  slots.Remove(1);
  EXPECT_EQ(slots.IO1[0].FileName, "a");
  EXPECT_EQ(slots.IO1[1].FileName, "c");
  EXPECT_EQ(slots.IO1[2].FileName, "d");
  EXPECT_EQ(slots.State(3), kSlotFree);
  EXPECT_EQ(slots.State(500), kSlotDeleted);
  EXPECT_EQ(slots.IO1[500].FileName, "b");
  EXPECT_EQ(slots.UsedCount(), 3);
  io.FileName = "e";
  EXPECT_EQ(slots.Store(io, oo), 3);
}

TEST(QueueSlots, FullQueueReusesRemovedSlotsThenRefuses) {
  TQueueSlots slots;
  media::TInputOptions io;
  media::TOutputOptions oo;
  for (int i = 0; i < kQueueSlotCount; ++i) ASSERT_EQ(slots.Store(io, oo), i);
  EXPECT_EQ(slots.Store(io, oo), -1);
  slots.Remove(7);
  EXPECT_EQ(slots.Store(io, oo), 500);  // the removed slot, at the end, in step with the rows
  EXPECT_EQ(slots.Store(io, oo), -1);
  slots.SetAllFree();
  EXPECT_EQ(slots.Store(io, oo), 0);
}

namespace {

// Tool bar 添加 删除 清空 开始 暂停 停止, the four list buttons, options, logo.
TControlStates S(bool add, bool remove, bool clear, bool start, bool pause, bool stop, bool list,
                 bool options, bool logo) {
  TControlStates s;
  s.Add = add, s.Remove = remove, s.Clear = clear, s.Start = start, s.Pause = pause, s.Stop = stop;
  s.ListUp = s.ListDown = s.ListRemove = s.ListClear = list;
  s.Options = options;
  s.Logo = logo;
  return s;
}

}  // namespace

TEST(ControlStates, AddStartPauseResumeStopAndEnd) {
  const struct {
    TQueueChange change;
    int rows;
    TControlStates expected;
  } steps[] = {
      {qcStartUp, 0, S(true, false, false, false, false, false, false, true, true)},
      {qcAddStarted, 0, S(false, false, false, false, false, false, false, false, true)},
      {qcRowAdded, 1, S(false, true, true, true, false, false, true, true, false)},
      {qcAddEnded, 1, S(true, true, true, true, false, false, true, true, false)},
      {qcRunStarted, 1, S(false, false, false, false, true, true, false, false, false)},
      {qcPaused, 1, S(false, false, false, true, false, true, false, false, false)},
      {qcResumed, 1, S(false, false, false, false, true, true, false, false, false)},
      {qcStopConfirmed, 1, S(false, false, false, false, true, false, false, false, false)},
      {qcRunEnded, 1, S(true, true, true, true, false, false, true, true, false)},
      {qcQueueCleared, 0, S(true, false, false, false, false, false, false, true, true)},
  };
  TControlStates s;
  for (const auto& step : steps) {
    s = ApplyChange(s, step.change, step.rows);
    EXPECT_EQ(s, step.expected) << "after change " << int(step.change);
  }
}

TEST(ControlStates, RemovingRows) {
  TControlStates s = ApplyChange(TControlStates{}, qcRowAdded, 2);
  s = ApplyChange(s, qcRowRemoved, 1);
  EXPECT_FALSE(s.Remove);
  EXPECT_FALSE(s.ListRemove);
  EXPECT_TRUE(s.Clear && s.Start && s.ListUp && s.ListDown && s.ListClear);
  EXPECT_FALSE(s.Logo);
  s = ApplyChange(s, qcRowRemoved, 0);
  EXPECT_FALSE(s.Clear || s.Start || s.ListUp || s.ListDown || s.ListClear);
  EXPECT_TRUE(s.Logo);
  // A folder add that found nothing leaves the empty queue as it was.
  s = ApplyChange(ApplyChange(s, qcAddStarted, 0), qcAddEnded, 0);
  EXPECT_EQ(s, S(true, false, false, false, false, false, false, true, true));
}
