#pragma once
// Shared libraries bound at run time. A module handle belongs to the code that loaded it and
// stays valid until its FreeLibrary; the loader counts loads, so each load needs one free.
// Every function may be called from any thread; the last failure's text is kept per thread.

#include "platform/core/String.h"

namespace pl {

// Opaque handle of a loaded library; null means "none".
using HMODULE = struct HMODULE__*;

// Loads a library by path or soname, resolving every symbol now. Null on failure.
HMODULE LoadLibrary(const String& path);
// The address of an exported symbol, or null (a null or unknown module, an unknown name).
void* GetProcAddress(HMODULE module, const String& name);
// Releases one load of the library. False for a null or unknown module.
bool FreeLibrary(HMODULE module);
// The loader's text for this thread's last failed LoadLibrary, GetProcAddress or FreeLibrary.
String LastLibraryError();

}  // namespace pl
