// Entry points bound from avdevice (libavdevice.so.59), one FF_ENTRY(name) per line. The library
// belongs to no component's set and is never loaded, so nothing is bound from it. No include guard.
#ifdef FF_ENTRY
#endif
