// bench/kvrs/arith/addsub.cpp: vector add, subtract and conversions against OpenCV (cv::add,
// cv::subtract, cv::Mat::convertTo at one thread) and memcpy of the destination's bytes, at 4096
// and 1M elements.
//
// Each benchmark times kvr, OpenCV and memcpy in alternating batches inside one run, so all
// three see the same buffers in the same cache state. The reported time is that of one batch of
// kvr calls; counters give ns per call of each and the ratios kvr/cv and kvr/memcpy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <opencv2/core.hpp>
#include <vector>

#include "kvrs.h"
#include "harness.h"
#include "kvrs/arith/convert_kernels.h"
#include "common/rows_32f.h"

namespace {

// kvr beside OpenCV and beside memcpy of the destination bytes.
template <class K, class C, class M> void run3(benchmark::State& state, size_t dstBytes, K kvr, C cvf, M mem) {
  kvrbench::run_vs<2>(state, dstBytes, kvrbench::batch_for(dstBytes, size_t(256) << 10), {"cv", "memcpy"}, kvr, cvf, mem);
}
// The same, with the x87-only form of the kernel as a third peer (what the x86 flavour runs).
template <class K, class C, class M, class X>
void run4(benchmark::State& state, size_t dstBytes, K kvr, C cvf, M mem, X x87) {
  kvrbench::run_vs<3>(state, dstBytes, kvrbench::batch_for(dstBytes, size_t(256) << 10), {"cv", "memcpy", "x87"}, kvr,
                      cvf, mem, x87);
}


template <class T> struct Bufs {
  Bufs(int n, int cvType) : a(1, n, cvType), b(1, n, cvType), d(1, n, cvType), m(1, n, cvType) {
    cv::randu(a, 0, 100);
    cv::randu(b, 0, 100);
    d.setTo(cv::Scalar(0));
    m.setTo(cv::Scalar(0));
  }
  const T* pa() const { return a.ptr<T>(); }
  const T* pb() const { return b.ptr<T>(); }
  T* pd() { return d.ptr<T>(); }
  cv::Mat a, b, d, m;  // m: the peer's destination
};

// ---- add / subtract ---------------------------------------------------------------------------
void BM_Add_8u_Sfs(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs<Kvr8u> x(n, CV_8U);
  run3(s, size_t(n), [&] { kvrsAdd_8u_Sfs(x.pa(), x.pb(), x.pd(), n, 0); }, [&] { cv::add(x.a, x.b, x.m); },
       [&] { std::memcpy(x.m.data, x.a.data, size_t(n)); });
}
void BM_Add_16s_Sfs(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs<Kvr16s> x(n, CV_16S);
  run3(s, size_t(n) * 2, [&] { kvrsAdd_16s_Sfs(x.pa(), x.pb(), x.pd(), n, 0); }, [&] { cv::add(x.a, x.b, x.m); },
       [&] { std::memcpy(x.m.data, x.a.data, size_t(n) * 2); });
}
void BM_Add_32f(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs<Kvr32f> x(n, CV_32F);
  run4(s, size_t(n) * 4, [&] { kvrsAdd_32f(x.pa(), x.pb(), x.pd(), n); }, [&] { cv::add(x.a, x.b, x.m); },
       [&] { std::memcpy(x.m.data, x.a.data, size_t(n) * 4); },
       [&] { kvr::ownsRowX87_32f_vv<kvr::F32::Add>(x.pa(), x.pb(), x.pd(), n); });
}
void BM_Sub_8u_Sfs(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs<Kvr8u> x(n, CV_8U);
  run3(s, size_t(n), [&] { kvrsSub_8u_Sfs(x.pb(), x.pa(), x.pd(), n, 0); }, [&] { cv::subtract(x.a, x.b, x.m); },
       [&] { std::memcpy(x.m.data, x.a.data, size_t(n)); });
}
void BM_Sub_16s_Sfs(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs<Kvr16s> x(n, CV_16S);
  run3(s, size_t(n) * 2, [&] { kvrsSub_16s_Sfs(x.pb(), x.pa(), x.pd(), n, 0); },
       [&] { cv::subtract(x.a, x.b, x.m); }, [&] { std::memcpy(x.m.data, x.a.data, size_t(n) * 2); });
}
void BM_Sub_32f(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs<Kvr32f> x(n, CV_32F);
  run4(s, size_t(n) * 4, [&] { kvrsSub_32f(x.pb(), x.pa(), x.pd(), n); }, [&] { cv::subtract(x.a, x.b, x.m); },
       [&] { std::memcpy(x.m.data, x.a.data, size_t(n) * 4); },
       [&] { kvr::ownsRowX87_32f_vv<kvr::F32::Sub>(x.pa(), x.pb(), x.pd(), n); });
}
// Scaled forms have no OpenCV peer with the same rounding; cv::add into a wider type and a
// scale would not be the same work, so these compare with memcpy only (cv column: plain add).
// The 8u one also runs beside kvr's own unscaled add (sf0 column: what the scale costs).
void BM_Add_8u_Sfs_sf1(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs<Kvr8u> x(n, CV_8U);
  kvrbench::run_vs<3>(s, size_t(n), kvrbench::batch_for(size_t(n), size_t(256) << 10), {"cv", "memcpy", "sf0"},
                      [&] { kvrsAdd_8u_Sfs(x.pa(), x.pb(), x.pd(), n, 1); }, [&] { cv::add(x.a, x.b, x.m); },
                      [&] { std::memcpy(x.m.data, x.a.data, size_t(n)); },
                      [&] { kvrsAdd_8u_Sfs(x.pa(), x.pb(), x.pd(), n, 0); });
}
void BM_Add_16s_Sfs_sf3(benchmark::State& s) {
  const int n = int(s.range(0));
  Bufs<Kvr16s> x(n, CV_16S);
  run3(s, size_t(n) * 2, [&] { kvrsAdd_16s_Sfs(x.pa(), x.pb(), x.pd(), n, 3); }, [&] { cv::add(x.a, x.b, x.m); },
       [&] { std::memcpy(x.m.data, x.a.data, size_t(n) * 2); });
}

// ---- conversions ------------------------------------------------------------------------------
template <class S, class D> struct Conv {
  Conv(int n, int st, int dt) : src(1, n, st), dst(1, n, dt), peer(1, n, dt) {
    cv::randu(src, 0, 200);
    dst.setTo(cv::Scalar(0));
    peer.setTo(cv::Scalar(0));
  }
  const S* ps() const { return src.ptr<S>(); }
  D* pd() { return dst.ptr<D>(); }
  cv::Mat src, dst, peer;
};
void BM_Convert_8u32f(benchmark::State& s) {
  const int n = int(s.range(0));
  Conv<Kvr8u, Kvr32f> x(n, CV_8U, CV_32F);
  run3(s, size_t(n) * 4, [&] { kvrsConvert_8u32f(x.ps(), x.pd(), n); }, [&] { x.src.convertTo(x.peer, CV_32F); },
       [&] { std::memcpy(x.peer.data, x.dst.data, size_t(n) * 4); });
}
void BM_Convert_16s32f(benchmark::State& s) {
  const int n = int(s.range(0));
  Conv<Kvr16s, Kvr32f> x(n, CV_16S, CV_32F);
  run3(s, size_t(n) * 4, [&] { kvrsConvert_16s32f(x.ps(), x.pd(), n); }, [&] { x.src.convertTo(x.peer, CV_32F); },
       [&] { std::memcpy(x.peer.data, x.dst.data, size_t(n) * 4); });
}
void BM_Convert_32f8u_Sfs(benchmark::State& s) {
  const int n = int(s.range(0));
  Conv<Kvr32f, Kvr8u> x(n, CV_32F, CV_8U);
  run4(s, size_t(n), [&] { kvrsConvert_32f8u_Sfs(x.ps(), x.pd(), n, kvrRoundNearest, 0); },
       [&] { x.src.convertTo(x.peer, CV_8U); }, [&] { std::memcpy(x.peer.data, x.dst.data, size_t(n)); },
       [&] { kvr::ownkvrsCnvrtX87_32f8u_Sfs(x.ps(), x.pd(), n, kvrRoundNearest, 0); });
}
void BM_Convert_32f16s_Sfs(benchmark::State& s) {
  const int n = int(s.range(0));
  Conv<Kvr32f, Kvr16s> x(n, CV_32F, CV_16S);
  run4(s, size_t(n) * 2, [&] { kvrsConvert_32f16s_Sfs(x.ps(), x.pd(), n, kvrRoundNearest, 0); },
       [&] { x.src.convertTo(x.peer, CV_16S); }, [&] { std::memcpy(x.peer.data, x.dst.data, size_t(n) * 2); },
       [&] { kvr::ownkvrsCnvrtX87_32f16s_Sfs(x.ps(), x.pd(), n, kvrRoundNearest, 0); });
}

#define KVR_ARITH_SIZES ->Arg(4096)->Arg(1 << 20)->UseManualTime()
BENCHMARK(BM_Add_8u_Sfs) KVR_ARITH_SIZES;
BENCHMARK(BM_Add_16s_Sfs) KVR_ARITH_SIZES;
BENCHMARK(BM_Add_32f) KVR_ARITH_SIZES;
BENCHMARK(BM_Sub_8u_Sfs) KVR_ARITH_SIZES;
BENCHMARK(BM_Sub_16s_Sfs) KVR_ARITH_SIZES;
BENCHMARK(BM_Sub_32f) KVR_ARITH_SIZES;
BENCHMARK(BM_Add_8u_Sfs_sf1) KVR_ARITH_SIZES;
BENCHMARK(BM_Add_16s_Sfs_sf3) KVR_ARITH_SIZES;
BENCHMARK(BM_Convert_8u32f) KVR_ARITH_SIZES;
BENCHMARK(BM_Convert_16s32f) KVR_ARITH_SIZES;
BENCHMARK(BM_Convert_32f8u_Sfs) KVR_ARITH_SIZES;
BENCHMARK(BM_Convert_32f16s_Sfs) KVR_ARITH_SIZES;

}  // namespace
