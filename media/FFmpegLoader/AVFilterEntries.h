// Entry points bound from avfilter (libavfilter.so.8),
// one FF_ENTRY(name) per line; the binding turns each into the function-pointer variable
// ff::name. No include guard: included with FF_ENTRY defined. To bind another name, add one
// line here (the name must be exported by the library).
#ifdef FF_ENTRY
FF_ENTRY(avfilter_get_by_name)
FF_ENTRY(avfilter_graph_alloc)
FF_ENTRY(avfilter_graph_free)
FF_ENTRY(avfilter_graph_alloc_filter)
FF_ENTRY(avfilter_graph_create_filter)
FF_ENTRY(avfilter_graph_parse_ptr)
FF_ENTRY(avfilter_graph_config)
FF_ENTRY(avfilter_init_str)
FF_ENTRY(avfilter_inout_alloc)
FF_ENTRY(avfilter_inout_free)
FF_ENTRY(avfilter_link)
FF_ENTRY(av_buffersrc_add_frame_flags)
FF_ENTRY(av_buffersink_get_frame)
FF_ENTRY(av_buffersink_get_frame_flags)
FF_ENTRY(av_buffersink_get_time_base)
FF_ENTRY(av_buffersink_get_format)
FF_ENTRY(av_buffersink_get_w)
FF_ENTRY(av_buffersink_get_h)
FF_ENTRY(av_buffersink_get_frame_rate)
FF_ENTRY(av_buffersink_get_sample_aspect_ratio)
#endif
