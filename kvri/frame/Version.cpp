// kvri/frame/Version.cpp: kvriGetLibVersion and its static record.
#include "kvri_frame.h"

namespace {
// The build date in the record's 11-character form "Mmm dd yyyy" (the compiler's __DATE__).
const KvrVersionRecord kRecord = {2, 0, 6, 36, {'j', '3', 0, 0}, "kvrij3", "v2.0 kvr first", __DATE__};
}  // namespace

extern "C" const KvrVersionRecord* kvriGetLibVersion(void) { return &kRecord; }
