/* The state of the test frame hook (TestHook.c), shared with the tests that read it back. */
#ifndef TOLVANE_TEST_HOOK_H
#define TOLVANE_TEST_HOOK_H

#include <stdint.h>

#define TEST_HOOK_TAG_SIZE 32
#define TEST_HOOK_EVENTS_SIZE 256

/* One hook entry's ctx, made by Configure. */
typedef struct TestHookState {
  char tag[TEST_HOOK_TAG_SIZE]; /* argv[1], or "-" without arguments */
  int argc;
  int last_slot;
  int calls;                    /* Process calls on this entry */
  int width, height, pix_fmt;   /* as last given to Process */
  int64_t pts;
} TestHookState;

/* Exported next to the hook's entry points:
 *   const char* TestHookEvents(void)  "P<tag> " per Process call and "R<tag> " per Release, in
 *                                     order (the oldest kept when the log is full);
 *   void TestHookResetEvents(void)    empties it. */
typedef const char* (*TestHookEventsFn)(void);
typedef void (*TestHookResetEventsFn)(void);

#endif
