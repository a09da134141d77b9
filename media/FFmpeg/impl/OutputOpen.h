#pragma once
// Opening an output's file at its name for writing: made new where nothing is there, else the file
// found there (behind links, where they lead), never waiting, and never a file or a link of another
// user in a sticky folder that others may write.

#include "platform/core/Format.h"

namespace media::files {

using pl::String;

// What OpenOutputName did.
struct TOutputOpen {
  int Fd = -1;     // the file, open for writing and non-blocking; -1 on failure
  int Error = 0;   // on failure, the system's error number (EACCES when Refused)
  String Made;     // the path of the file the open made; "" when it found the file
  // On failure, why a found file or link is not written: "<name>: the output name is another
  // user's file in a shared folder" (a link: "... link ..."; behind links: "leads to").
  String Refused;
};

// Opens the output name AName for writing. A pipe without a reader fails at once (ENXIO) rather
// than hold the run. Where nothing is at the name the file is made (O_EXCL); else, unless
// AExclusive (then it fails with EEXIST), the file there is opened without being made (no
// O_CREAT), each link at the name followed here, and a link to nothing has its target made. So
// Made comes from the open itself, whatever arrives at the name or leaves it meanwhile. A file or
// link found in a sticky folder that others may write (world- or group-writable) is refused
// (Refused) unless this process's user or the folder's owner owns it, whatever the
// machine's own protection of such folders: the check is made on what the open found, before
// anything of it changes. At most 40 links are followed (then ELOOP).
TOutputOpen OpenOutputName(const String& AName, bool AExclusive);

}  // namespace media::files
