// common/x87.cpp: the out-of-line pieces of the x87 layer.
#include "common/x87.h"

namespace kvr {

__attribute__((noinline)) int64_t ownsTrunc_64s(const x87::ext* v) {
  x87::RoundScope chop(x87::kRcChop);
  return x87::i64(*v);
}

}  // namespace kvr
