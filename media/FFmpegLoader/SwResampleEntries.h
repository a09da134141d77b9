// Entry points bound from swresample (libswresample.so.4),
// one FF_ENTRY(name) per line; the binding turns each into the function-pointer variable
// ff::name. No include guard: included with FF_ENTRY defined. To bind another name, add one
// line here (the name must be exported by the library).
#ifdef FF_ENTRY
FF_ENTRY(swr_alloc)
FF_ENTRY(swr_alloc_set_opts2)
FF_ENTRY(swr_init)
FF_ENTRY(swr_is_initialized)
FF_ENTRY(swr_free)
FF_ENTRY(swr_convert)
FF_ENTRY(swr_set_compensation)
FF_ENTRY(swr_get_delay)
FF_ENTRY(swr_get_out_samples)
#endif
