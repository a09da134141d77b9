/* A frame hook for the engine's tests: it inverts plane 0 of each picture and logs its calls.
 * Built in variants: HOOK_NO_CONFIGURE and HOOK_NO_PROCESS leave that export out;
 * HOOK_CONFIGURE_FAILS makes Configure answer 1. */
#include "TestHook.h"

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#define HOOK_EXPORT __attribute__((visibility("default")))

typedef struct Picture {
  uint8_t* data[4];
  int linesize[4];
} Picture;

static char events[TEST_HOOK_EVENTS_SIZE];

static void LogEvent(char kind, const char* tag) {
  const size_t used = strlen(events);
  const size_t need = strlen(tag) + 2;
  if (used + need + 1 > sizeof(events)) return;
  events[used] = kind;
  memcpy(events + used + 1, tag, need - 2);
  events[used + need - 1] = ' ';
  events[used + need] = '\0';
}

HOOK_EXPORT const char* TestHookEvents(void) { return events; }
HOOK_EXPORT void TestHookResetEvents(void) { events[0] = '\0'; }

#ifndef HOOK_NO_CONFIGURE
HOOK_EXPORT int Configure(void** ctx, int argc, char* argv[], int last_slot) {
#ifdef HOOK_CONFIGURE_FAILS
  (void)ctx, (void)argc, (void)argv, (void)last_slot;
  return 1;
#else
  TestHookState* s = (TestHookState*)calloc(1, sizeof(TestHookState));
  if (!s) return -1;
  strncpy(s->tag, argc > 1 ? argv[1] : "-", TEST_HOOK_TAG_SIZE - 1);
  s->argc = argc;
  s->last_slot = last_slot;
  *ctx = s;
  return 0;
#endif
}
#endif

#ifndef HOOK_NO_PROCESS
HOOK_EXPORT void Process(void* ctx, Picture* picture, int pix_fmt, int width, int height,
                         int64_t pts) {
  TestHookState* s = (TestHookState*)ctx;
  if (s) {
    ++s->calls;
    s->width = width;
    s->height = height;
    s->pix_fmt = pix_fmt;
    s->pts = pts;
  }
  LogEvent('P', s ? s->tag : "-");
  for (int y = 0; y < height; ++y) {
    uint8_t* row = picture->data[0] + (ptrdiff_t)y * picture->linesize[0];
    for (int x = 0; x < width; ++x) row[x] = (uint8_t)(255 - row[x]);
  }
}
#endif

HOOK_EXPORT void Release(void* ctx) {
  TestHookState* s = (TestHookState*)ctx;
  LogEvent('R', s ? s->tag : "-");
  free(s);
}
