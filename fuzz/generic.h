// fuzz/generic.h: the generic thunk: it builds a row's arguments from the fuzz input by the
// roles of its parameters, calls the function under a drawn caller state and checks the call.
// Compiled in four parts (rows.cpp, four times) so the table builds in parallel.
#ifndef KVR_FUZZ_GENERIC_H
#define KVR_FUZZ_GENERIC_H

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "driver.h"
#include "shapes.h"

namespace kvrfuzz {

// ---- drawing values -----------------------------------------------------------------------------

enum Lane { kInt = 0, kF32 = 1, kF64 = 2 };
template <class T> struct LaneOf {
  static constexpr int kind = std::is_same_v<T, float> ? kF32 : std::is_same_v<T, double> ? kF64 : kInt;
  static constexpr size_t size = sizeof(T);
};
template <> struct LaneOf<Kvr32fc> { static constexpr int kind = kF32; static constexpr size_t size = 4; };
template <> struct LaneOf<Kvr64fc> { static constexpr int kind = kF64; static constexpr size_t size = 8; };
template <> struct LaneOf<Kvr8sc> { static constexpr int kind = kInt; static constexpr size_t size = 1; };
template <> struct LaneOf<Kvr16sc> { static constexpr int kind = kInt; static constexpr size_t size = 2; };
template <> struct LaneOf<Kvr32sc> { static constexpr int kind = kInt; static constexpr size_t size = 4; };
template <> struct LaneOf<Kvr64sc> { static constexpr int kind = kInt; static constexpr size_t size = 8; };
template <> struct LaneOf<KvriSize> { static constexpr int kind = kInt; static constexpr size_t size = 4; };
template <> struct LaneOf<void> { static constexpr int kind = kInt; static constexpr size_t size = 1; };

void fill_lane(Input& in, uint8_t* p, int kind, size_t size);
void fill(Input& in, uint8_t* p, size_t bytes, int kind, size_t laneSize);
int draw_dim(Input& in, bool valid);
int draw_len(Input& in, bool valid);
int draw_step(Input& in, int64_t rowBytes, size_t elem, bool valid);
int draw_sf(Input& in, bool valid);
int draw_enum(Input& in, int n);
// Byte copies and compares that accept empty ranges (whose pointers may be null).
inline void copy_bytes(void* d, const void* s, size_t n) { if (n) std::memcpy(d, s, n); }
inline bool same_bytes(const void* a, const void* b, size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

// ---- the generic thunk --------------------------------------------------------------------------

struct PInfo {
  size_t size;      // bytes of the parameter itself
  size_t elem;      // pointers: bytes per element pointed to
  int lane;         // lane kind of the value or the elements
  size_t laneSize;
  bool ptr, ptrptr, constPointee;
};

template <class T> constexpr PInfo info() {
  if constexpr (std::is_pointer_v<T>) {
    using P = std::remove_pointer_t<T>;
    using PU = std::remove_cv_t<P>;
    if constexpr (std::is_pointer_v<PU>) {
      using E = std::remove_pointer_t<PU>;
      using B = std::remove_cv_t<std::remove_all_extents_t<E>>;
      return {sizeof(T), sizeof(E), LaneOf<B>::kind, LaneOf<B>::size, true, true, std::is_const_v<E>};
    } else if constexpr (std::is_void_v<PU>) {
      return {sizeof(T), 1, kInt, 1, true, false, std::is_const_v<P>};
    } else {
      using B = std::remove_cv_t<std::remove_all_extents_t<P>>;
      return {sizeof(T), sizeof(P), LaneOf<B>::kind, LaneOf<B>::size, true, false, std::is_const_v<P>};
    }
  } else {
    return {sizeof(T), sizeof(T), LaneOf<T>::kind, LaneOf<T>::size, false, false, false};
  }
}

// One parameter of a case: its drawn value, or the buffers it points to.
struct Slot {
  std::string kind;
  int n = 0;                  // the role's count (channels, array length, axis)
  std::vector<std::string> mods;  // the role's words after ':' (footprint rule, checks)
  std::string name;
  int64_t iv = 0;             // int roles
  uint8_t raw[64] = {};       // by-value constants, rectangles, points and doubles
  bool rawv = false;          // the value is raw's bytes (else iv, or w and h for a size)
  int w = 0, h = 0;           // sizes
  bool null = false;
  std::unique_ptr<Buf> buf;   // the buffer (for planes: the array of plane pointers)
  std::vector<std::unique_ptr<Buf>> planes;
  int steps[4] = {};          // sts: the step of each plane
  std::vector<uint8_t> before;               // buf contents before the call
  std::vector<std::vector<uint8_t>> planesBefore;
  void* ptr = nullptr;
  bool writable = false;
  // Images: the layout of each plane, the step its rows use and where the pointer sits.
  Shape shape;
  bool shaped = false;
  int step = 0;
  std::vector<size_t> offs;
  bool has(const char* mod) const {
    for (const std::string& m : mods)
      if (m == mod) return true;
    return false;
  }
};

// What an in-place row hands its out-of-place sibling: values, buffer contents and layouts by
// name.
struct Replay {
  uint16_t cw;
  uint32_t csr;
  std::map<std::string, int64_t> ints;
  std::map<std::string, std::vector<uint8_t>> raws, bufs;
  std::map<std::string, std::pair<int, int>> sizes;
  std::map<std::string, uint8_t> places;  // where each buffer sat, so paths chosen by
                                          // alignment are the same in both calls
  std::map<std::string, std::pair<Shape, size_t>> shapes;  // image layouts and pointer offsets
};
struct Outcome {
  int status = 0;
  std::map<std::string, std::vector<uint8_t>> bufs;  // writable buffers after the call
};


struct GenRow {
  const char* name;
  void (*call)(const Row&, Input&, const Replay*, Outcome*);
  const char* roles;
  const char* params;
  const char* statuses;
  const char* skip;
};
const GenRow& gen_of(const Row& row);
const std::vector<uint8_t>* rep_buf(const Replay* rep, const std::string& name);
std::string describe(const std::vector<Slot>& s, const std::vector<PInfo>& pi, uint16_t cw, uint32_t csr);
bool image_extent(int w, int h, int step, int ch, size_t elem, size_t* size, size_t* off);


// Beyond this a case passes null pointers instead (a call stays within milliseconds).
constexpr size_t kMaxBuf = 1u << 20;

template <class R, class... A, size_t... I>
R call_with(R (*f)(A...), std::vector<Slot>& s, std::index_sequence<I...>) {
  [[maybe_unused]] auto get = [&](auto tag, size_t i) {
    using T = typename decltype(tag)::type;
    if constexpr (std::is_pointer_v<T>) {
      return reinterpret_cast<T>(s[i].null ? nullptr : s[i].ptr);
    } else if constexpr (std::is_same_v<T, KvriSize>) {
      return KvriSize{s[i].w, s[i].h};
    } else {
      T v;
      if constexpr (std::is_arithmetic_v<T>) {
        if (s[i].rawv) std::memcpy(&v, s[i].raw, sizeof v);
        else v = static_cast<T>(s[i].iv);
      } else {
        std::memcpy(&v, s[i].raw, sizeof v);
      }
      return v;
    }
  };
  std::tuple<A...> args{get(std::common_type<A>{}, I)...};
  return std::apply(f, args);
}

// The call of one row on a case's arguments; its status (0 for functions that return none).
using Invoke = int (*)(std::vector<Slot>& s);
template <auto F> struct Invoker;
template <class R, class... A, R (*F)(A...)> struct Invoker<F> {
  static int call(std::vector<Slot>& s) {
    if constexpr (std::is_same_v<R, void>) {
      call_with(F, s, std::index_sequence_for<A...>{});
      return 0;
    } else if constexpr (std::is_integral_v<R>) {
      return static_cast<int>(call_with(F, s, std::index_sequence_for<A...>{}));
    } else {
      (void)call_with(F, s, std::index_sequence_for<A...>{});
      return 0;
    }
  }
  static const std::vector<PInfo>& params() {
    static const std::vector<PInfo> pi = {info<A>()...};
    return pi;
  }
};

// Builds a case from the row's roles and the input (or a replay), calls it under a drawn caller
// state and checks it (generic.cpp).
void generic_case(const Row& row, Input& in, const std::vector<PInfo>& pi, Invoke call,
                  const Replay* rep, Outcome* out);

template <auto F> void thunk(const Row& row, Input& in, const Replay* rep, Outcome* out) {
  generic_case(row, in, Invoker<F>::params(), &Invoker<F>::call, rep, out);
}

}  // namespace kvrfuzz

#endif  // KVR_FUZZ_GENERIC_H
