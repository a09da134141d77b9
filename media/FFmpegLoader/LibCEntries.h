// Entry points bound from the C run-time (libc.so.6),
// one FF_ENTRY(name) per line; the binding turns each into the function-pointer variable
// ff::name. No include guard: included with FF_ENTRY defined. To bind another name, add one
// line here (the name must be exported by the library).
#ifdef FF_ENTRY
FF_ENTRY(fopen)
FF_ENTRY(fclose)
FF_ENTRY(fread)
FF_ENTRY(fwrite)
FF_ENTRY(fseek)
FF_ENTRY(ftell)
FF_ENTRY(ferror)
FF_ENTRY(fprintf)
FF_ENTRY(snprintf)
FF_ENTRY(vsnprintf)
FF_ENTRY(strtod)
FF_ENTRY(strtol)
FF_ENTRY(strtok)
#endif
