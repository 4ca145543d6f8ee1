// fuzz/hand/moments.cpp: hand rows of the moment records, accumulation and queries.
#include "hand/hand.h"

namespace kvrfuzz {
namespace {

// A record of either kind, made and released around a row (the release is checked).
template <class S> struct MomentRec {
  // Stays null until the init call writes it, which lets the constructor catch an init that
  // reports success without making a record.
  S* s = nullptr;
  KvrStatus (*freef)(S*);
  MomentRec(KvrStatus (*init)(S**, KvrHint), KvrStatus (*f)(S*), int hint) : freef(f) {
    if (init(&s, static_cast<KvrHint>(hint)) != 0 || !s) fail("moment record", "init-alloc failed", "");
  }
  // Runs when the row's scope ends, so the rows lend out s and must not release it themselves.
  ~MomentRec() {
    if (freef(s) != 0) fail("moment record", "releasing a record it made failed", "");
  }
};

// The other kind of record, to be refused with -17 (a caller's cast; nothing read as moments).
template <class S> struct OtherKind;
// Each kind maps to the opposite one, together with that kind's own init and release. A record
// made here is cast to S* only for the call under test and is released as its real type.
template <> struct OtherKind<KvriMomentState_64f> {
  using S = KvriMomentState_64s;
  static constexpr auto init = kvriMomentInitAlloc_64s;
  static constexpr auto freef = kvriMomentFree_64s;
};
template <> struct OtherKind<KvriMomentState_64s> {
  using S = KvriMomentState_64f;
  static constexpr auto init = kvriMomentInitAlloc_64f;
  static constexpr auto freef = kvriMomentFree_64f;
};

// The functions of S itself. probe asks for the order 0, 0 moment of channel 0 and drops the
// value: its status alone tells a fresh record (kvrStatusBadChannelIndex) from a filled one (0).
template <class S> struct MomentKind;
template <> struct MomentKind<KvriMomentState_64f> {
  static constexpr auto init = kvriMomentInitAlloc_64f;
  static constexpr auto freef = kvriMomentFree_64f;
  static KvrStatus probe(const KvriMomentState_64f* s) { Kvr64f v; return kvriGetSpatialMoment_64f(s, 0, 0, 0, KvriPoint{0, 0}, &v); }
};
template <> struct MomentKind<KvriMomentState_64s> {
  static constexpr auto init = kvriMomentInitAlloc_64s;
  static constexpr auto freef = kvriMomentFree_64s;
  static KvrStatus probe(const KvriMomentState_64s* s) { Kvr64s v; return kvriGetSpatialMoment_64s(s, 0, 0, 0, KvriPoint{0, 0}, &v, 0); }
};

// Create and release: a null ppState and a null or foreign record refused.
template <class S> void moment_record(const char* fn, Input& in) {
  using K = MomentKind<S>;
  using O = OtherKind<S>;
  const int hint = draw_hint(in);
  // A marker address that is never meant to be read. If init refuses the call, finding it
  // unchanged shows that nothing was stored.
  S* s = reinterpret_cast<S*>(uintptr_t(0x10));
  int st;
  {
    CallGuard g(in);
    st = K::init(in.u8() < 8 ? nullptr : &s, static_cast<KvrHint>(hint));
    g.check(fn, fmt("hint %lld", hint));
  }
  // A refused init made no record, so there is nothing to release and the row ends here.
  if (st == kvrStatusNullPointer) {
    if (s != reinterpret_cast<S*>(uintptr_t(0x10))) fail(fn, "wrote *ppState and returned an error", "");
    return;
  }
  if (st != 0 || !s) fail(fn, fmt("init-alloc gave %lld", st), "");
  // A fresh record holds no channels yet, so even channel 0 is out of range.
  if (K::probe(s) != kvrStatusBadChannelIndex) fail(fn, "a fresh record answers a query", "");
  if (K::freef(nullptr) != kvrStatusNullPointer) fail(fn, "release took a null record", "");
  typename O::S* o = nullptr;
  if (O::init(&o, kvrHintNone) != 0) fail(fn, "init-alloc of the other kind failed", "");
  // The refusal must also leave the foreign record alive, which the successful release by its own
  // function on the next line confirms.
  if (K::freef(reinterpret_cast<S*>(o)) != kvrStatusSpecMismatch) fail(fn, "released a record of the other kind", "");
  if (O::freef(o) != 0) fail(fn, "the record of the other kind was released", "");
  {
    CallGuard g(in);
    // The real release comes after the refused ones, because s has to be live while they are
    // tried.
    st = K::freef(s);
    g.check(fn, "release");
  }
  if (st != 0) fail(fn, fmt("release gave %lld", st), "");
}

// Accumulate over a drawn image into a fresh record (or a null one, or one of the other kind);
// a failure leaves the record fresh. ch: elements per pixel.
template <class S, class T, class F>
void moment_accumulate(const char* fn, Input& in, F* f, int ch, bool validOnly, S* s, int* status) {
  using O = OtherKind<S>;
  const int w = draw_dim(in, validOnly), h = draw_dim(in, validOnly);
  HImg<T> src(in, w, h, ch, validOnly);
  // One byte picks the fault: 0..7 passes a record of the other kind, 8..13 a null record, 14..19
  // a null source, and the rest the real arguments. With validOnly it is fixed at 255, so
  // moment_query gets its record filled without a planted fault.
  const uint8_t m = validOnly ? 255 : in.u8();
  typename O::S* o = nullptr;
  if (m < 8 && O::init(&o, kvrHintNone) != 0) fail(fn, "init-alloc of the other kind failed", "");
  S* rec = m < 8 ? reinterpret_cast<S*>(o) : m < 14 ? nullptr : s;
  const T* sp = m >= 14 && m < 20 ? nullptr : src.p;
  const std::string args = fmt("region %lld x %lld srcStep %lld record %lld", w, h, src.step, m < 8 ? 2 : m < 14 ? 0 : 1);
  int st;
  {
    CallGuard g(in);
    st = f(sp, src.step, KvriSize{w, h}, rec);
    g.check(fn, args);
  }
  // Released before the status checks. Success here shows that the refused call left the foreign
  // record usable.
  if (o && O::freef(o) != 0) fail(fn, "the record of the other kind was released", args);
  expect_status(fn, "0 -8 -17 -14 -6 -37", st, args);
  // Computed in 64 bits, since a huge drawn width times the pixel size would overflow an int.
  const int64_t row = int64_t(w) * ch * int64_t(sizeof(T));
  // The order of the tests matters when several arguments are bad: a zero width with a zero step
  // gives kvrStatusBadStep, not kvrStatusBadSize. The row length comes last: 10 pixels of 32f C3
  // need 120 bytes, so a step of 100 is too short. An image beyond the cap has a null src.p and
  // falls under the first test.
  const int expect = !sp || !rec ? kvrStatusNullPointer
                     : o ? kvrStatusSpecMismatch
                     : src.step < 1 ? kvrStatusBadStep
                     : w < 1 || h < 1 ? kvrStatusBadSize
                     : row > src.step ? kvrStatusStepTooShort : 0;
  if (st != expect)
    fail(fn, fmt("status %lld, the checks give %lld", st, expect), args);
  if (!src.same()) fail(fn, "wrote its source", args);
  // The probe goes to s even when the call was given another record or null, so s must be fresh on
  // entry. Any failure has to leave it fresh, and success has to make channel 0 answer.
  const int probe = MomentKind<S>::probe(s);
  if (st < 0 && probe != kvrStatusBadChannelIndex) fail(fn, "changed the record and returned an error", args);
  if (st == 0 && probe != 0) fail(fn, fmt("a query of channel 0 after it gave %lld", probe), args);
  *status = st;
}

// The status is dropped because moment_accumulate has already checked it, and rec releases the
// record on return.
template <class S, class T, class F> void moments_row(const char* fn, Input& in, F* f, int ch) {
  MomentRec<S> rec(MomentKind<S>::init, MomentKind<S>::freef, draw_hint(in));
  int st;
  moment_accumulate<S, T>(fn, in, f, ch, false, rec.s, &st);
}

// Queries on a record filled from a drawn image (8u C1 or C3, 32f for 64f records), with drawn
// orders, channels, offsets and scale factors; a null pointer, a foreign or a fresh record.
template <class S, class V, class Q> void moment_query(const char* fn, Input& in, Q* q) {
  using O = OtherKind<S>;
  MomentRec<S> rec(MomentKind<S>::init, MomentKind<S>::freef, draw_hint(in));
  const uint8_t src = in.u8();
  // Stays -1 when src is 224 or more: the record is then left fresh, and the query has to find no
  // channel in it.
  int st = -1;
  if (src < 224) {
    if constexpr (std::is_same_v<S, KvriMomentState_64f>) {
      // For 64f records the low bit picks 32f C3 and otherwise bit 1 picks 8u C1 over AC4: 5 gives
      // 32f C3, 6 gives 8u C1, 4 gives AC4. The 64s branch looks at bit 1 only.
      if (src & 1) moment_accumulate<S, Kvr32f>(fn, in, kvriMoments64f_32f_C3R, 3, true, rec.s, &st);
      else moment_accumulate<S, Kvr8u>(fn, in, src & 2 ? kvriMoments64f_8u_C1R : kvriMoments64f_8u_AC4R, src & 2 ? 1 : 4, true, rec.s, &st);
    } else {
      moment_accumulate<S, Kvr8u>(fn, in, src & 2 ? kvriMoments64s_8u_C1R : kvriMoments64s_8u_C3R, src & 2 ? 1 : 3, true, rec.s, &st);
    }
  }
  // Has to repeat the choice of source made above; a change to one needs the same change in the
  // other. AC4 counts as three channels although its pixels have four elements.
  const bool oneChannel = std::is_same_v<S, KvriMomentState_64f> ? (src & 3) == 2 : (src & 2) != 0;
  const int channels = st != 0 ? 0 : oneChannel ? 1 : 3;
  // Mostly 0..3. Bytes 224..239 give -2..0, or 4..6 when bit 3 is set (225 gives -2, 233 gives 6),
  // and the rest give the extremes of int.
  auto ord = [&] { const uint8_t m = in.u8(); return m < 224 ? int(m % 4) : m < 240 ? int(m % 3) - 2 + (m & 8 ? 6 : 0) : (m & 1 ? INT_MIN : INT_MAX); };
  const int mo = ord(), no = ord();
  const uint8_t cm = in.u8();
  // Mostly 0..2, then values around that range: 202 gives -1 and 203 gives 3. Index 1 or 2 is
  // valid on a three-channel record but not on a one-channel one.
  const int chan = cm < 200 ? cm % 3 : cm < 240 ? int(cm % 3) - 2 + 3 * (cm & 1) : (cm & 1 ? INT_MIN : INT_MAX);
  const KvriPoint off{static_cast<int>(in.u16() % 200) - 50, static_cast<int>(in.u16() % 200) - 50};
  const int sf = draw_sf(in, false);
  const uint8_t m = in.u8();
  typename O::S* o = nullptr;
  if (m < 8 && O::init(&o, kvrHintNone) != 0) fail(fn, "init-alloc of the other kind failed", "");
  const S* r = m < 8 ? reinterpret_cast<const S*>(o) : m < 14 ? nullptr : rec.s;
  // A query that takes a single int before the result pointer is a Hu query, which has seven
  // results; the others have one.
  constexpr bool hu = std::is_invocable_v<Q*, const S*, int, V*> || std::is_invocable_v<Q*, const S*, int, V*, int>;
  HBuf<V> out(in, hu ? 7 : 1);
  V* op = m >= 14 && m < 20 ? nullptr : out.p();
  const std::string args = fmt("orders %lld %lld channel %lld sf %lld", mo, no, chan, sf) +
                           fmt(" record %lld channels %lld", m < 8 ? 2 : m < 14 ? 0 : 1, channels);
  int got;
  {
    CallGuard g(in);
    // The signature of Q selects the call, with or without an offset and a scale factor, so one
    // template serves both record kinds and all the queries.
    if constexpr (std::is_invocable_v<Q*, const S*, int, int, int, KvriPoint, V*>) got = q(r, mo, no, chan, off, op);
    else if constexpr (std::is_invocable_v<Q*, const S*, int, int, int, KvriPoint, V*, int>) got = q(r, mo, no, chan, off, op, sf);
    else if constexpr (std::is_invocable_v<Q*, const S*, int, int, int, V*>) got = q(r, mo, no, chan, op);
    else if constexpr (std::is_invocable_v<Q*, const S*, int, int, int, V*, int>) got = q(r, mo, no, chan, op, sf);
    else if constexpr (std::is_invocable_v<Q*, const S*, int, V*>) got = q(r, chan, op);
    else got = q(r, chan, op, sf);
    g.check(fn, args);
  }
  if (o && O::freef(o) != 0) fail(fn, "the record of the other kind was released", args);
  expect_status(fn, "0 -8 -17 -6 -47 -20", got, args);
  int expect = !r || !op ? kvrStatusNullPointer : o ? kvrStatusSpecMismatch : 0;
  // The single bounds are tested before the sum, so INT_MAX never reaches the addition. Orders 2
  // and 2 are each in range but add up to 4 and are refused. Hu queries take no orders and skip
  // this.
  if (!expect && !hu && (mo < 0 || no < 0 || mo > 3 || no > 3 || mo + no > 3)) expect = kvrStatusBadSize;
  if (!expect && (chan < 0 || chan >= channels)) expect = kvrStatusBadChannelIndex;
  // The row does not work out the zero-order moment of the drawn image, so kvrStatusZeroM00 is
  // accepted wherever success was expected.
  if (got != expect && !(expect == 0 && got == kvrStatusZeroM00))
    fail(fn, fmt("status %lld, the checks give %lld", got, expect), args);
  // This query may have written its result when it returns kvrStatusZeroM00, so that one case is
  // excused from the unchanged-result check. The name is searched because the signature does not
  // set it apart.
  const bool spatialNorm = std::strstr(fn, "NormalizedSpatial") && std::is_same_v<V, Kvr64f>;
  if (got < 0 && !(got == kvrStatusZeroM00 && spatialNorm) && !out.same())
    fail(fn, "wrote its result and returned an error", args);
}

// Init and release rows run the same lifecycle, as neither can be tried without the other. The
// extra parentheses in MO and MQ keep the comma between template arguments from splitting the
// arguments of H.
const HandRows kRows{
    H(kvriMomentInitAlloc_64f, moment_record<KvriMomentState_64f>(fn, in)),
    H(kvriMomentInitAlloc_64s, moment_record<KvriMomentState_64s>(fn, in)),
    H(kvriMomentFree_64f, moment_record<KvriMomentState_64f>(fn, in)),
    H(kvriMomentFree_64s, moment_record<KvriMomentState_64s>(fn, in)),
#define MO(name, S, T, ch) H(name, (moments_row<S, T>(fn, in, name, ch)))
    MO(kvriMoments64f_8u_C1R, KvriMomentState_64f, Kvr8u, 1),
    MO(kvriMoments64f_8u_C3R, KvriMomentState_64f, Kvr8u, 3),
    MO(kvriMoments64f_8u_AC4R, KvriMomentState_64f, Kvr8u, 4),
    MO(kvriMoments64f_32f_C1R, KvriMomentState_64f, Kvr32f, 1),
    MO(kvriMoments64f_32f_C3R, KvriMomentState_64f, Kvr32f, 3),
    MO(kvriMoments64f_32f_AC4R, KvriMomentState_64f, Kvr32f, 4),
    MO(kvriMoments64s_8u_C1R, KvriMomentState_64s, Kvr8u, 1),
    MO(kvriMoments64s_8u_C3R, KvriMomentState_64s, Kvr8u, 3),
    MO(kvriMoments64s_8u_AC4R, KvriMomentState_64s, Kvr8u, 4),
#undef MO
#define MQ(name, S, V) H(name, (moment_query<S, V>(fn, in, name)))
    MQ(kvriGetSpatialMoment_64f, KvriMomentState_64f, Kvr64f),
    MQ(kvriGetCentralMoment_64f, KvriMomentState_64f, Kvr64f),
    MQ(kvriGetNormalizedSpatialMoment_64f, KvriMomentState_64f, Kvr64f),
    MQ(kvriGetNormalizedCentralMoment_64f, KvriMomentState_64f, Kvr64f),
    MQ(kvriGetHuMoments_64f, KvriMomentState_64f, Kvr64f),
    MQ(kvriGetSpatialMoment_64s, KvriMomentState_64s, Kvr64s),
    MQ(kvriGetCentralMoment_64s, KvriMomentState_64s, Kvr64s),
    MQ(kvriGetNormalizedSpatialMoment_64s, KvriMomentState_64s, Kvr64s),
    MQ(kvriGetNormalizedCentralMoment_64s, KvriMomentState_64s, Kvr64s),
    MQ(kvriGetHuMoments_64s, KvriMomentState_64s, Kvr64s),
#undef MQ
};

}  // namespace

}  // namespace kvrfuzz
