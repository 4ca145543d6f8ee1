// bench/kvri/arith/logic.cpp: bitwise logic, scaled multiplication and shifts at 1920x1080 against
// cv::bitwise_*, cv::multiply with scale 1/255 (which rounds where kvr floors, for the same
// work) and, for the shifts, which OpenCV lacks, memcpy of the same bytes.
#include <cstring>

#include <opencv2/core.hpp>

#include "kvri/pair.h"

namespace {
using namespace kvrbench;

// Shared body for the operations on two images that take no extra parameter. The anonymous
// namespace keeps this name local, so a helper of the same name in another benchmark source does
// not clash.
template <class T, class Kvr, class Peer> void two(benchmark::State& s, int type, Kvr kvr, Peer peer) {
  cv::Mat a = image(type, 0), b = image(type, 1), d = image(type, 2);
  // a and b go to both sides in the same order. And, Or, Xor and the scaled product are symmetric,
  // so no operand swap is needed as it is for subtraction.
  run_pair(s, a.total() * a.elemSize(),
           [&] { kvr(cpx<T>(a), step(a), cpx<T>(b), step(b), px<T>(d), step(d), full_hd()); }, [&] { peer(a, b, d); });
}
// Per-bit example: 0xF0 & 0x3C = 0x30. The lambda fixes the three-argument call, since
// cv::bitwise_and also has an optional mask.
void And_8u_C1R(benchmark::State& s) { two<Kvr8u>(s, CV_8UC1, kvriAnd_8u_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_and(a, b, d); }); }
// Three channels triple the bytes to 1920 * 1080 * 3 = 6,220,800, so compare it with the C1 form
// by throughput rather than by time per call.
void And_8u_C3R(benchmark::State& s) { two<Kvr8u>(s, CV_8UC3, kvriAnd_8u_C3R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_and(a, b, d); }); }
void And_16u_C1R(benchmark::State& s) { two<Kvr16u>(s, CV_16UC1, kvriAnd_16u_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_and(a, b, d); }); }
// Bitwise work does not depend on the element width, so the 8u, 16u and 32s forms differ mainly in
// how many bytes a frame holds: 1, 2 and 4 per pixel.
void And_32s_C1R(benchmark::State& s) { two<Kvr32s>(s, CV_32SC1, kvriAnd_32s_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_and(a, b, d); }); }
// Per-bit example: 0xF0 | 0x3C = 0xFC.
void Or_8u_C1R(benchmark::State& s) { two<Kvr8u>(s, CV_8UC1, kvriOr_8u_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_or(a, b, d); }); }
void Or_8u_C3R(benchmark::State& s) { two<Kvr8u>(s, CV_8UC3, kvriOr_8u_C3R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_or(a, b, d); }); }
void Or_16u_C1R(benchmark::State& s) { two<Kvr16u>(s, CV_16UC1, kvriOr_16u_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_or(a, b, d); }); }
void Or_32s_C1R(benchmark::State& s) { two<Kvr32s>(s, CV_32SC1, kvriOr_32s_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_or(a, b, d); }); }
// Per-bit example: 0xF0 ^ 0x3C = 0xCC.
void Xor_8u_C1R(benchmark::State& s) { two<Kvr8u>(s, CV_8UC1, kvriXor_8u_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_xor(a, b, d); }); }
void Xor_8u_C3R(benchmark::State& s) { two<Kvr8u>(s, CV_8UC3, kvriXor_8u_C3R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_xor(a, b, d); }); }
void Xor_16u_C1R(benchmark::State& s) { two<Kvr16u>(s, CV_16UC1, kvriXor_16u_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_xor(a, b, d); }); }
void Xor_32s_C1R(benchmark::State& s) { two<Kvr32s>(s, CV_32SC1, kvriXor_32s_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::bitwise_xor(a, b, d); }); }
void MulScale_8u_C1R(benchmark::State& s) {
  // The scale must be written 1.0 / 255, as the integer 1 / 255 is 0. The two sides can differ by
  // one: 200 * 150 / 255 = 117.6 rounds to 118 in the peer and floors to 117 in kvr.
  two<Kvr8u>(s, CV_8UC1, kvriMulScale_8u_C1R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::multiply(a, b, d, 1.0 / 255); });
}
void MulScale_8u_C3R(benchmark::State& s) {
  two<Kvr8u>(s, CV_8UC3, kvriMulScale_8u_C3R, [](cv::Mat& a, cv::Mat& b, cv::Mat& d) { cv::multiply(a, b, d, 1.0 / 255); });
}

// Not: cv::bitwise_not.
void Not_8u_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), d = image(CV_8UC1, 2);
  // total() alone is the byte count because each pixel is one byte; the C3 form below multiplies
  // by 3.
  run_pair(s, a.total(), [&] { kvriNot_8u_C1R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(d), step(d), full_hd()); },
           [&] { cv::bitwise_not(a, d); });
}
void Not_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), d = image(CV_8UC3, 2);
  run_pair(s, a.total() * 3, [&] { kvriNot_8u_C3R(cpx<Kvr8u>(a), step(a), px<Kvr8u>(d), step(d), full_hd()); },
           [&] { cv::bitwise_not(a, d); });
}

// Constants: cv::bitwise_and with a Scalar, cv::multiply with a Scalar and scale 1/255.
void AndC_8u_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), d = image(CV_8UC1, 2);
  // Both sides get the literal 0x5A separately, so a change to one has to be made to the other.
  run_pair(s, a.total(), [&] { kvriAndC_8u_C1R(cpx<Kvr8u>(a), step(a), 0x5A, px<Kvr8u>(d), step(d), full_hd()); },
           [&] { cv::bitwise_and(a, cv::Scalar(0x5A), d); });
}
void AndC_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), d = image(CV_8UC3, 2);
  // The same three masks are repeated in the peer's Scalar, in channel order. The array exists
  // because the C3 function takes its constants by pointer, while the one-channel form takes a
  // value.
  const Kvr8u v[3] = {0x5A, 0x3C, 0xF0};
  run_pair(s, a.total() * 3, [&] { kvriAndC_8u_C3R(cpx<Kvr8u>(a), step(a), v, px<Kvr8u>(d), step(d), full_hd()); },
           [&] { cv::bitwise_and(a, cv::Scalar(0x5A, 0x3C, 0xF0), d); });
}
void AndC_16u_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_16UC1, 0), d = image(CV_16UC1, 2);
  // The count is doubled because total() counts pixels and each holds two bytes. 0x5A5A fills both
  // bytes of the mask.
  run_pair(s, a.total() * 2, [&] { kvriAndC_16u_C1R(cpx<Kvr16u>(a), step(a), 0x5A5A, px<Kvr16u>(d), step(d), full_hd()); },
           [&] { cv::bitwise_and(a, cv::Scalar(0x5A5A), d); });
}
void AndC_32s_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_32SC1, 0), d = image(CV_32SC1, 2);
  // A Scalar stores doubles, which hold every 32-bit integer exactly, so the mask 0x5A5A5A reaches
  // OpenCV unchanged.
  run_pair(s, a.total() * 4, [&] { kvriAndC_32s_C1R(cpx<Kvr32s>(a), step(a), 0x5A5A5A, px<Kvr32s>(d), step(d), full_hd()); },
           [&] { cv::bitwise_and(a, cv::Scalar(0x5A5A5A), d); });
}
void MulCScale_8u_C1R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC1, 0), d = image(CV_8UC1, 2);
  // A pixel of 130 gives 130 * 200 / 255 = 101.96, which the peer rounds to 102 and kvr floors to
  // 101.
  run_pair(s, a.total(), [&] { kvriMulCScale_8u_C1R(cpx<Kvr8u>(a), step(a), 200, px<Kvr8u>(d), step(d), full_hd()); },
           [&] { cv::multiply(a, cv::Scalar(200), d, 1.0 / 255); });
}
void MulCScale_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), d = image(CV_8UC3, 2);
  // One factor per channel, repeated in the peer's Scalar below; keep the two lists equal.
  const Kvr8u v[3] = {200, 100, 50};
  run_pair(s, a.total() * 3, [&] { kvriMulCScale_8u_C3R(cpx<Kvr8u>(a), step(a), v, px<Kvr8u>(d), step(d), full_hd()); },
           [&] { cv::multiply(a, cv::Scalar(200, 100, 50), d, 1.0 / 255); });
}

// Shifts against memcpy of the same bytes.
template <class T, class Kvr> void shift(benchmark::State& s, int type, Kvr kvr) {
  cv::Mat a = image(type, 0), d = image(type, 2);
  // Computed once outside the lambdas, so the memcpy peer is timed for the copy alone.
  const size_t bytes = a.total() * a.elemSize();
  // The shift count is 3 for each type that uses this helper; a right shift turns 200 into 25. The
  // count comes before the destination in the argument list.
  run_pair(s, bytes, [&] { kvr(cpx<T>(a), step(a), 3, px<T>(d), step(d), full_hd()); },
           [&] { std::memcpy(d.data, a.data, bytes); });
}
void LShiftC_8u_C1R(benchmark::State& s) { shift<Kvr8u>(s, CV_8UC1, kvriLShiftC_8u_C1R); }
void RShiftC_8u_C1R(benchmark::State& s) { shift<Kvr8u>(s, CV_8UC1, kvriRShiftC_8u_C1R); }
// The signed types get a signed image and their own kvr function, because a right shift of a
// negative value differs from that of an unsigned one.
void RShiftC_8s_C1R(benchmark::State& s) { shift<Kvr8s>(s, CV_8SC1, kvriRShiftC_8s_C1R); }
void LShiftC_16u_C1R(benchmark::State& s) { shift<Kvr16u>(s, CV_16UC1, kvriLShiftC_16u_C1R); }
void RShiftC_16s_C1R(benchmark::State& s) { shift<Kvr16s>(s, CV_16SC1, kvriRShiftC_16s_C1R); }
void RShiftC_32s_C1R(benchmark::State& s) { shift<Kvr32s>(s, CV_32SC1, kvriRShiftC_32s_C1R); }
void LShiftC_8u_C3R(benchmark::State& s) {
  cv::Mat a = image(CV_8UC3, 0), d = image(CV_8UC3, 2);
  const size_t bytes = a.total() * 3;
  // The counts are 32-bit unsigned whatever the pixel type, one per channel, so the three channels
  // are shifted by different amounts in the same pass.
  const Kvr32u n[3] = {1, 2, 3};
  run_pair(s, bytes, [&] { kvriLShiftC_8u_C3R(cpx<Kvr8u>(a), step(a), n, px<Kvr8u>(d), step(d), full_hd()); },
           [&] { std::memcpy(d.data, a.data, bytes); });
}

// Manual timing is required because run_pair runs the peer inside the same loop; it hands only
// kvr's seconds to the library.
BENCHMARK(And_8u_C1R)->UseManualTime();
BENCHMARK(And_8u_C3R)->UseManualTime();
BENCHMARK(And_16u_C1R)->UseManualTime();
BENCHMARK(And_32s_C1R)->UseManualTime();
BENCHMARK(Or_8u_C1R)->UseManualTime();
BENCHMARK(Or_8u_C3R)->UseManualTime();
BENCHMARK(Or_16u_C1R)->UseManualTime();
BENCHMARK(Or_32s_C1R)->UseManualTime();
BENCHMARK(Xor_8u_C1R)->UseManualTime();
BENCHMARK(Xor_8u_C3R)->UseManualTime();
BENCHMARK(Xor_16u_C1R)->UseManualTime();
BENCHMARK(Xor_32s_C1R)->UseManualTime();
BENCHMARK(Not_8u_C1R)->UseManualTime();
BENCHMARK(Not_8u_C3R)->UseManualTime();
BENCHMARK(AndC_8u_C1R)->UseManualTime();
BENCHMARK(AndC_8u_C3R)->UseManualTime();
BENCHMARK(AndC_16u_C1R)->UseManualTime();
BENCHMARK(AndC_32s_C1R)->UseManualTime();
BENCHMARK(MulScale_8u_C1R)->UseManualTime();
BENCHMARK(MulScale_8u_C3R)->UseManualTime();
BENCHMARK(MulCScale_8u_C1R)->UseManualTime();
BENCHMARK(MulCScale_8u_C3R)->UseManualTime();
BENCHMARK(LShiftC_8u_C1R)->UseManualTime();
BENCHMARK(RShiftC_8u_C1R)->UseManualTime();
BENCHMARK(RShiftC_8s_C1R)->UseManualTime();
BENCHMARK(LShiftC_16u_C1R)->UseManualTime();
BENCHMARK(RShiftC_16s_C1R)->UseManualTime();
BENCHMARK(RShiftC_32s_C1R)->UseManualTime();
BENCHMARK(LShiftC_8u_C3R)->UseManualTime();
}  // namespace
