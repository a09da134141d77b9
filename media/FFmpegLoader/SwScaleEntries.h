// Entry points bound from swscale (libswscale.so.6),
// one FF_ENTRY(name) per line; the binding turns each into the function-pointer variable
// ff::name. No include guard: included with FF_ENTRY defined. To bind another name, add one
// line here (the name must be exported by the library).
#ifdef FF_ENTRY
FF_ENTRY(sws_alloc_context)
FF_ENTRY(sws_init_context)
FF_ENTRY(sws_get_class)
FF_ENTRY(sws_getContext)
FF_ENTRY(sws_getCachedContext)
FF_ENTRY(sws_freeContext)
FF_ENTRY(sws_scale)
FF_ENTRY(sws_isSupportedInput)
FF_ENTRY(sws_isSupportedOutput)
#endif
