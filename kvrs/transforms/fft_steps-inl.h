// kvrs/transforms/fft_steps-inl.h: the combine steps of the real FFT's recombinations, on
// scalar doubles, SSE2 registers or Highway vectors alike: z the pair k, y the pair M - k, t
// table entry k; the operations of the x87 forms of fft_real.cpp, in their order. RealStep: the
// forward one; CcsStep: the inverse. No include guard: fft_real.cpp includes it in namespace
// kvr::fft, fft_lanes.cpp in each target's namespace (so its instances get the target's code).

struct RealStep {
  template <class V> void operator()(V zr, V zi, V yr, V yi, V t0, V t1, V& kr, V& ki, V& mr, V& mi) const {
    const V a = zr - yr, b = yi + zi;
    const V p = t1 * a + t0 * b, q = t1 * b - t0 * a;
    kr = yr + p, ki = q - yi, mr = zr - p, mi = q - zi;
  }
};
struct CcsStep {
  template <class V> void operator()(V zr, V zi, V yr, V yi, V t0, V t1, V& kr, V& ki, V& mr, V& mi) const {
    const V a = zr - yr, b = yi + zi;
    const V pp = t1 * a - t0 * b, qq = t1 * b + t0 * a;
    const V sr = zr + yr, di = zi - yi;
    kr = sr + pp, ki = qq + di, mr = sr - pp, mi = qq - di;
  }
};
