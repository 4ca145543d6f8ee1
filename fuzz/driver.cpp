// fuzz/driver.cpp: guarded buffers, the caller's floating-point state, drawing values from the
// input, the row table (generic rows from rows.inc, hand rows from hand/) and running a case.
#include <sys/mman.h>
#include <unistd.h>

#include "generic.h"

namespace kvrfuzz {

// ---- guarded buffers ------------------------------------------------------------------------

static size_t page() {
  static const size_t p = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return p;
}

// The mapping is one inaccessible page, a body of whole pages, and another inaccessible page. With
// 4096-byte pages, size 100 gives a body of 4096 and a mapping of 12288. Size 0 gives an empty
// body, so data_ points straight at the second guard page and any access through it faults.
Buf::Buf(size_t size, size_t align, bool guardBefore, bool misalign) : size_(size) {
  const size_t pg = page();
  const size_t body = (size + pg - 1) / pg * pg;
  mapSize_ = body + 2 * pg;
  void* m = mmap(nullptr, mapSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) {
    std::fprintf(stderr, "fuzz: mmap of %zu bytes failed\n", mapSize_);
    std::abort();
  }
  map_ = static_cast<uint8_t*>(m);
  mprotect(map_, pg, PROT_NONE);
  mprotect(map_ + pg + body, pg, PROT_NONE);
  if (guardBefore) {
    // The block starts right after the first guard page, so a read or write one byte before it
    // faults. An overrun first lands in the rounding slack of the body and faults only past the
    // page end.
    data_ = map_ + pg;
  } else {
    // The last byte sits just before the inaccessible page; the start keeps the element
    // alignment unless the case asks for a misaligned one.
    size_t off = body - size;
    // Rounding down moves the block away from the rear guard. Size 100 in a 4096-byte body gives
    // off 3996; align 32 lowers it to 3968 and leaves 28 accessible bytes between the block's end
    // and the guard page. A misaligned block keeps the exact fit.
    if (!misalign && align > 1) off -= off % align;
    data_ = map_ + pg + off;
  }
}

Buf::~Buf() {
  if (map_) munmap(map_, mapSize_);
}

// ---- caller floating-point state --------------------------------------------------------------

FpState fp_read() {
  // fnstenv masks every x87 exception after storing; fldenv puts the environment back.
  uint8_t env[28];
  __asm__ __volatile__("fnstenv %0" : "=m"(env));
  __asm__ __volatile__("fldenv %0" : : "m"(env));
  FpState s;
  // In the 28-byte environment the control word is at offset 0 and the tag word at offset 8. The
  // tag word has two bits for each register, and 0xFFFF means that all eight are empty.
  std::memcpy(&s.cw, env + 0, 2);
  std::memcpy(&s.tag, env + 8, 2);
  uint32_t csr;
  __asm__ __volatile__("stmxcsr %0" : "=m"(csr));
  s.csr = csr;
  return s;
}

void fp_load(uint16_t cw, uint32_t csr) {
  __asm__ __volatile__("fldcw %0" : : "m"(cw));
  __asm__ __volatile__("ldmxcsr %0" : : "m"(csr));
}

// Uses one input byte. For b = 0x1B the low two bits give precision 11 (0x0300), the next two give
// rounding 10 (0x0800) and bit 4 gives 0x1000, so the word is 0x1B7F.
uint16_t draw_cw(Input& in) {
  const uint8_t b = in.u8();
  // Bits 0-5 masks (all set), 8-9 precision (00, 10, 11; 01 is reserved and acts as 24-bit),
  // 10-11 rounding, 12 the legacy infinity bit (ignored by the processor).
  return static_cast<uint16_t>(0x007F | ((b & 3u) << 8) | (((b >> 2) & 3u) << 10) |
                               (((b >> 4) & 1u) << 12));
}

// Uses one input byte. For b = 0x35, rounding 01 adds 0x2000, bit 2 adds FTZ, bit 3 is clear so
// DAZ stays off, and bit 4 lets b >> 5 = 1 in as a sticky flag: the result is 0xBF81.
uint32_t draw_csr(Input& in) {
  const uint8_t b = in.u8();
  // Masks 0x1F80 always; rounding bits 13-14; FTZ (15) and DAZ (6); sticky flags 0-5 at times.
  uint32_t v = 0x1F80u | ((b & 3u) << 13);
  if (b & 4) v |= 0x8000u;
  if (b & 8) v |= 0x0040u;
  if (b & 16) v |= (b >> 5) & 0x3Fu;
  return v;
}

// The drawn modes are live from here until the destructor, so floating-point code run in between,
// the harness's own included, rounds and flushes as they say.
CallGuard::CallGuard(Input& in) : cw(draw_cw(in)), csr(draw_csr(in)) {
  fp_load(cw, csr);
  // The reference state is read back from the processor, not taken from the drawn values, so a bit
  // that the hardware forces or ignores cannot show up as a difference in check().
  before = fp_read();
}

bool g_trace = false;
void (*g_on_status)(const char* fn, int st) = nullptr;
static bool g_trace_hand = false;  // the running row is a hand row: its arguments come at check()

void trace(const char* fn, const std::string& what) {
  std::fprintf(stderr, "kvr fuzz trace: %s %s\n", fn, what.c_str());
  std::fflush(stderr);
}

// Call this after the tested function returns and while the guard is alive. The control word must
// match exactly and MXCSR must match apart from its flags. Each mismatch ends in fail(), which
// aborts, so only the first one is reported.
void CallGuard::check(const char* fn, const std::string& args) const {
  if (g_trace && g_trace_hand) trace(fn, "returned; called with " + args);
  const FpState after = fp_read();
  char msg[160];
  if (after.cw != before.cw) {
    std::snprintf(msg, sizeof msg, "x87 control word 0x%04X on return, the caller's was 0x%04X",
                  after.cw, before.cw);
    fail(fn, msg, args);
  }
  // The sticky exception flags (bits 0-5) record what the arithmetic raised: not compared.
  if ((after.csr & ~0x3Fu) != (before.csr & ~0x3Fu)) {
    std::snprintf(msg, sizeof msg, "MXCSR 0x%08X on return, the caller's was 0x%08X", after.csr,
                  before.csr);
    fail(fn, msg, args);
  }
  // The tag word is held against the empty state, not against before.tag. A value left on the
  // stack would take a register from later x87 code, and MMX code that ends without emms shows up
  // here too.
  if (after.tag != 0xFFFF) {
    std::snprintf(msg, sizeof msg, "x87 register stack not empty on return (tag word 0x%04X)",
                  after.tag);
    fail(fn, msg, args);
  }
}

// Loads the usual defaults (all exceptions masked, round to nearest, 64-bit x87 precision, no FTZ
// or DAZ), not the state found at construction, so the harness goes on under known modes whatever
// the case drew.
CallGuard::~CallGuard() { fp_load(0x037F, 0x1F80); }

// ---- statuses ---------------------------------------------------------------------------------

static const int kCodes[] = {-9999, -107, -106, -61, -60, -59, -58, -57, -56, -55, -54, -51, -50,
                             -49,   -47,  -37,  -36, -34, -33, -22, -23, -21, -20, -18, -17, -16,
                             -15,   -14,  -13,  -10, -9,  -8,  -7,  -6,  0,   1,   3,   6,   7,   8};

// The list is either "*", which accepts any code in kCodes, or decimal numbers separated by white
// space. An empty list accepts nothing.
bool status_allowed(const char* statuses, int st) {
  if (std::strcmp(statuses, "*") == 0) {
    for (int c : kCodes)
      if (c == st) return true;
    return false;
  }
  const char* p = statuses;
  while (*p) {
    char* end;
    const long v = std::strtol(p, &end, 10);
    // strtol leaves end at p when it finds no number. That stops the loop on trailing blanks, as
    // after the last number of "0 -6 ", and on stray text, where p would otherwise never advance.
    if (end == p) break;
    if (v == st) return true;
    p = end;
  }
  return false;
}

// Both tables hold bit patterns as integers, and fill_lane copies them with memcpy, so no
// floating-point load can alter a NaN on its way into the buffer.
static const uint32_t kF32Special[] = {
    0x7FC00000u, 0xFFC00000u, 0x7F800001u, 0x7FA00000u, 0x7F800000u, 0xFF800000u, 0x00000000u,
    0x80000000u, 0x00000001u, 0x80000001u, 0x007FFFFFu, 0x00800000u, 0x7F7FFFFFu, 0xFF7FFFFFu,
    0x3F800000u, 0xBF800000u, 0x3F000000u, 0x4B800001u, 0x4F000000u, 0xCF000000u, 0x477FFF80u};
static const uint64_t kF64Special[] = {
    0x7FF8000000000000ull, 0xFFF8000000000000ull, 0x7FF0000000000001ull, 0x7FF0000000000000ull,
    0xFFF0000000000000ull, 0x0000000000000000ull, 0x8000000000000000ull, 0x0000000000000001ull,
    0x800FFFFFFFFFFFFFull, 0x0010000000000000ull, 0x7FEFFFFFFFFFFFFFull, 0xFFEFFFFFFFFFFFFFull,
    0x3FF0000000000000ull, 0xBFF0000000000000ull, 0x3FE0000000000000ull, 0x41E0000000000000ull,
    0xC1E0000000000000ull, 0x4340000000000001ull};

// The first byte m picks the kind of value, and the chosen branch draws what it needs. A kF32 or
// kF64 lane whose size is not 4 or 8 is filled as an integer.
void fill_lane(Input& in, uint8_t* p, int kind, size_t size) {
  const uint8_t m = in.u8();
  if (kind == kF32 && size == 4) {
    float f;
    if (m < 48) { in.bytes(p, 4); return; }
    if (m < 96) {
      std::memcpy(p, &kF32Special[in.u8() % (sizeof kF32Special / 4)], 4);
      return;
    }
    // Small whole numbers from -128 to 127. The branch after it divides a 16-bit integer by a
    // power of two up to 2048, for example -200 / 8 = -25, which a float holds exactly.
    if (m < 176) f = static_cast<float>(static_cast<int8_t>(in.u8()));
    else f = static_cast<float>(static_cast<int16_t>(in.u16())) / static_cast<float>(1 << (in.u8() % 12));
    std::memcpy(p, &f, 4);
    return;
  }
  if (kind == kF64 && size == 8) {
    double f;
    if (m < 48) { in.bytes(p, 8); return; }
    if (m < 96) {
      std::memcpy(p, &kF64Special[in.u8() % (sizeof kF64Special / 8)], 8);
      return;
    }
    if (m < 176) f = static_cast<double>(static_cast<int8_t>(in.u8()));
    else f = static_cast<double>(static_cast<int32_t>(in.u32())) / static_cast<double>(1 << (in.u8() % 20));
    std::memcpy(p, &f, 8);
    return;
  }
  // Integers: raw bytes, small values, or the type's extremes and their neighbours.
  if (m < 96) { in.bytes(p, size); return; }
  int64_t v;
  if (m < 176) {
    v = static_cast<int8_t>(in.u8());
  } else {
    // For size 1, hi is 127 and lo is -128. Size 8 has its own case because shifting a signed
    // 64-bit 1 into the sign bit would not give a usable maximum.
    const int64_t hi = size >= 8 ? INT64_MAX : (int64_t(1) << (8 * size - 1)) - 1;
    const int64_t lo = -hi - 1;
    // The last entry has all bits of the lane set, 255 for size 1. At size 8 the shift is held to
    // 63, since a shift by 64 is undefined, and the entry becomes INT64_MAX.
    const int64_t ext[] = {0, 1, -1, hi, lo, hi - 1, lo + 1, 2, hi / 2 + 1,
                           static_cast<int64_t>((uint64_t(1) << (8 * size - 1 < 63 ? 8 * size : 63)) - 1)};
    v = ext[in.u8() % 10];
  }
  // Reads size bytes of an 8-byte value, so lanes that reach this point must be at most 8 bytes
  // wide.
  std::memcpy(p, &v, size);  // little-endian: the low bytes
}

void fill(Input& in, uint8_t* p, size_t bytes, int kind, size_t laneSize) {
  // A lane size of 0 would keep the loop below from advancing. Bytes left after the last whole
  // lane are drawn singly: 10 bytes in lanes of 4 give two lanes and two single bytes.
  if (laneSize == 0) laneSize = 1;
  size_t k = 0;
  for (; k + laneSize <= bytes; k += laneSize) fill_lane(in, p + k, kind, laneSize);
  for (; k < bytes; ++k) p[k] = in.u8();
}

// Region sizes: 0..64 most of the time, sometimes zero, negative or huge.
int draw_dim(Input& in, bool valid) {
  const uint8_t m = in.u8();
  // A valid dimension runs from 1 to 64 and is never 0. Otherwise 216 of the 256 byte values give
  // 0 to 64, and the rest draw a second byte to pick from the odd list.
  if (valid) return 1 + m % 64;
  if (m < 216) return m % 65;
  static const int odd[] = {-1, -2, -64, INT_MIN, INT_MAX, 1 << 20, 65535, 1 << 30, 0x20000001,
                            0x40000000, 0x7FFFFFF0, 3 << 28};
  return odd[in.u8() % (sizeof odd / sizeof odd[0])];
}

int draw_len(Input& in, bool valid) {
  const uint8_t m = in.u8();
  // Unlike draw_dim, a valid length may be 0, so callers that need at least one element must see
  // to it themselves.
  if (valid) return m % 65;
  if (m < 216) return m % 70;
  static const int odd[] = {0, -1, -3, INT_MIN, INT_MAX, 1 << 28, 0x40000000, 1000, 4096, 4099};
  return odd[in.u8() % (sizeof odd / sizeof odd[0])];
}

// A step for a row of `rowBytes` bytes of `elem`-byte elements.
int draw_step(Input& in, int64_t rowBytes, size_t elem, bool valid) {
  const uint8_t m = in.u8();
  // pad is drawn even where the branch ignores it, so a step takes two input bytes on every path.
  // With rowBytes 30, elem 2 and pad 5, m = 100 gives 40, m = 130 gives 35, m = 160 gives 24 and m
  // = 210 gives -40.
  const int64_t pad = in.u8() % 24;
  int64_t s;
  if (valid || m < 120) s = rowBytes + pad * static_cast<int64_t>(elem);
  else if (m < 150) s = rowBytes + pad;                     // any byte count, odd ones too
  else if (m < 185) s = rowBytes - 1 - (pad % 8);           // shorter than a row
  else if (m < 200) s = 0;
  else if (m < 225) s = -(rowBytes + pad * static_cast<int64_t>(elem));
  else if (m < 240) s = (m & 1) ? INT_MAX : INT_MIN;
  else s = 1 + pad;
  // The sums are made in 64 bits because rowBytes can come from a huge width. A row longer than
  // INT_MAX bytes therefore gets a step shorter than itself, even when valid is set.
  if (s > INT_MAX) s = INT_MAX;
  if (s < INT_MIN) s = INT_MIN;
  return static_cast<int>(s);
}

int draw_sf(Input& in, bool valid) {
  const uint8_t m = in.u8();
  if (valid) return 1 + m % 7;
  if (m < 160) return static_cast<int>(m % 41) - 20;
  // Widens the range to -40..40: m = 161 gives 40 and m = 162 gives -40.
  if (m < 220) return static_cast<int>(m % 81) - 40;
  static const int odd[] = {INT_MIN, INT_MAX, 127, -127, 255, -255, 1 << 16, -(1 << 16), 63, 64, -64, 33};
  return odd[in.u8() % (sizeof odd / sizeof odd[0])];
}

int draw_enum(Input& in, int n) {
  const uint8_t m = in.u8();
  // n must be positive. The values in the odd list are not all illegal for every enum: 7 or 8 is
  // an ordinary value when n is larger.
  if (m < 208) return m % n;
  static const int odd[] = {-1, INT_MIN, INT_MAX, 100, 7, 8, 16, -2};
  return odd[in.u8() % (sizeof odd / sizeof odd[0])];
}

const std::vector<uint8_t>* rep_buf(const Replay* rep, const std::string& name) {
  // Null means either that there is no replay or that it has no buffer of this name. A non-null
  // result points into rep->bufs and is good only while that entry exists.
  if (!rep) return nullptr;
  auto it = rep->bufs.find(name);
  return it == rep->bufs.end() ? nullptr : &it->second;
}

std::string describe(const std::vector<Slot>& s, const std::vector<PInfo>& pi, uint16_t cw,
                            uint32_t csr) {
  std::string out;
  // Each slot is formatted into this fixed array and snprintf cuts what does not fit, so a long
  // coefficient or plane list may be shortened in the report.
  char b[320];
  auto dbl = [](const uint8_t* p) {
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
  };
  // s and pi run in parallel: pi[i] describes the parameter held in s[i], so pi needs at least as
  // many entries as s. Size kinds are recognised by name before pi[i].ptr is looked at.
  for (size_t i = 0; i < s.size(); ++i) {
    const Slot& x = s[i];
    if (i) out += ", ";
    const std::string& k = x.kind;
    if (k == "roi" || k == "msz" || k == "sz" || k == "isz") {
      std::snprintf(b, sizeof b, "%s={%d,%d}", x.name.c_str(), x.w, x.h);
    } else if (pi[i].ptr) {
      if (x.null || !x.buf) std::snprintf(b, sizeof b, "%s=null", x.name.c_str());
      else if (k == "pl" || k == "wp" || k == "cp") {
        std::string sz;
        for (auto& p : x.planes) sz += (p ? std::to_string(p->size()) : std::string("null")) + " ";
        std::snprintf(b, sizeof b, "%s=planes[%s]", x.name.c_str(), sz.c_str());
      } else if (k == "sts") std::snprintf(b, sizeof b, "%s={%d,%d,%d}", x.name.c_str(),
                                                x.steps[0], x.steps[1], x.steps[2]);
      else if (k == "cof" || k == "qd") {
        std::string v;
        // Prints whole doubles only and drops an incomplete tail. Seventeen significant digits are
        // enough to get the same double back from the text.
        for (size_t at = 0; at + 8 <= x.buf->size(); at += 8) {
          char h[40];
          std::snprintf(h, sizeof h, "%s%.17g", at ? " " : "", dbl(x.buf->data() + at));
          v += h;
        }
        std::snprintf(b, sizeof b, "%s={%s}", x.name.c_str(), v.c_str());
      } else if (x.shaped && (x.shape.L | x.shape.T | x.shape.R | x.shape.B | x.shape.wx | x.shape.wy))
        std::snprintf(b, sizeof b, "%s=buf[%zu bytes, pointer at %zu: %dx%d, border %d %d %d %d, writes %d,%d %dx%d]",
                      x.name.c_str(), x.buf->size(), x.offs.empty() ? size_t(0) : x.offs[0], x.shape.w,
                      x.shape.h, x.shape.L, x.shape.T, x.shape.R, x.shape.B, x.shape.wx, x.shape.wy,
                      x.shape.ww, x.shape.wh);
      else std::snprintf(b, sizeof b, "%s=buf[%zu bytes]", x.name.c_str(), x.buf->size());
    } else if (k == "anc") {
      int v[2];
      std::memcpy(v, x.raw, sizeof v);
      std::snprintf(b, sizeof b, "%s=(%d,%d)", x.name.c_str(), v[0], v[1]);
    } else if (k == "rect" || k == "drect") {
      int v[4];
      std::memcpy(v, x.raw, sizeof v);
      std::snprintf(b, sizeof b, "%s={%d,%d,%d,%d}", x.name.c_str(), v[0], v[1], v[2], v[3]);
    } else if (k == "ang" || k == "shf" || k == "ctr" || k == "fac" || k == "shr") {
      std::snprintf(b, sizeof b, "%s=%.17g", x.name.c_str(), dbl(x.raw));
    } else if (k == "k") {
      std::string hex;
      // The bytes come out in memory order, so a 4-byte integer 1 reads 0x01000000(bytes) on this
      // little-endian target.
      for (size_t j = 0; j < pi[i].size; ++j) {
        char h[4];
        std::snprintf(h, sizeof h, "%02x", x.raw[j]);
        hex += h;
      }
      std::snprintf(b, sizeof b, "%s=0x%s(bytes)", x.name.c_str(), hex.c_str());
    } else std::snprintf(b, sizeof b, "%s=%lld", x.name.c_str(), static_cast<long long>(x.iv));
    out += b;
  }
  std::snprintf(b, sizeof b, "; caller cw 0x%04X mxcsr 0x%08X", cw, csr);
  return out + b;
}

// The bytes an image of h rows of w pixels of ch elements occupies with the given step; the
// offset of the first row's pointer (a negative step starts at the last row in memory).
bool image_extent(int w, int h, int step, int ch, size_t elem, size_t* size, size_t* off) {
  // Fields not set here, the borders among them, keep the defaults of Shape. The result and both
  // outputs are those of shape_extent.
  Shape sh;
  sh.w = w;
  sh.h = h;
  sh.ch = ch;
  sh.elem = elem;
  return shape_extent(sh, step, size, off);
}

// ---- the table -----------------------------------------------------------------------------------



extern const GenRow kGenRows0[], kGenRows1[], kGenRows2[], kGenRows3[];
extern const size_t kGenRowsCount0, kGenRowsCount1, kGenRowsCount2, kGenRowsCount3;
static std::vector<const GenRow*> gen_rows() {
  std::vector<const GenRow*> v;
  const GenRow* parts[] = {kGenRows0, kGenRows1, kGenRows2, kGenRows3};
  const size_t counts[] = {kGenRowsCount0, kGenRowsCount1, kGenRowsCount2, kGenRowsCount3};
  for (int k = 0; k < 4; ++k)
    for (size_t i = 0; i < counts[k]; ++i) v.push_back(&parts[k][i]);
  return v;
}

static void generic_entry(const Row& row, Input& in);

// The hand rows of every file of hand/, in the order the files register them (a hand row takes
// the place of its generic row, so the order shows only for rows with no generic one).
static std::vector<HandRow>& hand_table() {
  // A local static is built on first use. HandRows objects in other source files register during
  // static initialisation, whose order across files is not fixed, so a namespace-scope vector
  // might not exist yet when the first of them runs.
  static std::vector<HandRow> t;
  return t;
}
HandRows::HandRows(std::initializer_list<HandRow> rows) {
  hand_table().insert(hand_table().end(), rows.begin(), rows.end());
}
const std::vector<HandRow>& hand_rows() { return hand_table(); }

const std::vector<Row>& rows() {
  // Built once, on the first call, so hand rows registered later would be missed: call this only
  // after static initialisation. Positions in t serve as row numbers for run() and for pair, so
  // the table must not be reordered afterwards.
  static const std::vector<Row> table = [] {
    std::vector<Row> t;
    std::map<std::string, size_t> at;
    for (const GenRow* gp : gen_rows()) {
      const GenRow& g = *gp;
      // A generic row without a call function keeps its place with a null entry, and run() passes
      // over it.
      Row r{g.name, g.call ? generic_entry : nullptr, g.roles, g.params, g.statuses, g.skip};
      at[g.name] = t.size();
      t.push_back(r);
    }
    for (const HandRow& h : hand_rows()) {
      Row r{h.name, h.call, "", "", "", h.skip};
      auto it = at.find(h.name);
      // Only the name is compared, so a generic row that can be called is replaced as well. The
      // hand row takes over its index, and of two hand rows with one name the later wins.
      if (it != at.end()) t[it->second] = r;  // a hand row replaces a skipped generic one
      else { at[h.name] = t.size(); t.push_back(r); }
    }
    // In-place rows and their out-of-place siblings: drop the I of the suffix.
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i].call != generic_entry || !std::strstr(t[i].params, "pSrcDst")) continue;
      std::string nm = t[i].name;
      const size_t us = nm.rfind('_');
      std::string tail = nm.substr(us + 1);
      std::string cand;
      if (tail == "I") cand = nm.substr(0, us);
      else {
        const size_t k = tail.find('I');
        if (k == std::string::npos) continue;
        cand = nm.substr(0, us + 1) + tail.substr(0, k) + tail.substr(k + 1);
      }
      auto it = at.find(cand);
      // The pair is set only when the sibling exists and still runs through generic_entry. A
      // sibling taken over by a hand row is left out, since a hand entry has no replay argument.
      if (it != at.end() && t[it->second].call == generic_entry) t[i].pair = static_cast<int>(it->second);
    }
    return t;
  }();
  return table;
}

const GenRow& gen_of(const Row& row) {
  static std::map<std::string, const GenRow*> by;
  if (by.empty())
    for (const GenRow* g : gen_rows()) by[g->name] = g;
  // Throws std::out_of_range for a row that exists only by hand. For a name that has both kinds it
  // still returns the generic one.
  return *by.at(row.name);
}

static void generic_entry(const Row& row, Input& in) { gen_of(row).call(row, in, nullptr, nullptr); }

// The out-of-place sibling is reached through its generic entry with a replay.
}  // namespace kvrfuzz

namespace kvrfuzz {

// ---- running a case -------------------------------------------------------------------------------

void (*g_on_fail)() = nullptr;

void fail(const char* fn, const std::string& what, const std::string& args) {
  std::fprintf(stderr, "\nkvr fuzz: %s: %s\n  called with %s\n", fn, what.c_str(), args.c_str());
  // The hook runs after the message is out and before the abort, so it can save its own state.
  // Callers rely on fail() never returning.
  if (g_on_fail) g_on_fail();
  std::abort();
}

// The exported data objects, read once at start: no call may change them.
struct DataObject {
  const char* name;
  const void* p;
  size_t size;
  // Room for 8 bytes, which bounds size: check_data_objects copies size bytes here without a test,
  // so a larger object needs a larger array.
  uint8_t first[8];
};
static DataObject kData[] = {
    {"kvrConstantOfNAN_32f", &kvrConstantOfNAN_32f, 4, {}},
    {"kvrConstantOfNAN_64f", &kvrConstantOfNAN_64f, 8, {}},
    {"kvrConstantOfINF_32f", &kvrConstantOfINF_32f, 4, {}},
    {"kvrConstantOfINF_64f", &kvrConstantOfINF_64f, 8, {}},
    {"kvrConstantOfINF_NEG_32f", &kvrConstantOfINF_NEG_32f, 4, {}},
    {"kvrConstantOfINF_NEG_64f", &kvrConstantOfINF_NEG_64f, 8, {}},
};

const std::vector<const char*>& data_object_names() {
  static const std::vector<const char*> n = [] {
    std::vector<const char*> v;
    for (const DataObject& d : kData) v.push_back(d.name);
    return v;
  }();
  return n;
}

void check_data_objects(const char* after) {
  static bool read = false;
  // The first call only takes the snapshot, so it has to come before any library call that could
  // change the objects. run() sees to this by calling here before it enters a row.
  if (!read) {
    for (DataObject& d : kData) std::memcpy(d.first, d.p, d.size);
    read = true;
    return;
  }
  // Bytes are compared, not values, because a NaN constant would never compare equal to itself.
  for (const DataObject& d : kData)
    if (std::memcmp(d.first, d.p, d.size) != 0) fail(after, std::string("changed ") + d.name, "");
}

// Names the row whose entry is running and is null between rows. It stays set when a row aborts,
// so a hook called from fail() can still read it.
const char* g_current = nullptr;

void run(size_t index, Input& in) {
  check_data_objects("start");
  const Row& r = rows()[index % rows().size()];
  if (!r.call) return;
  g_current = r.name;
  // Must be set before the entry runs, because CallGuard::check reads it to decide whether to
  // trace the arguments.
  g_trace_hand = r.call != generic_entry;
  if (g_trace && g_trace_hand) trace(r.name, "(hand row)");
  r.call(r, in);
  g_current = nullptr;
  check_data_objects(r.name);
}

}  // namespace kvrfuzz

namespace kvrfuzz {

// An input: two bytes choosing the row by its index, or (regression cases of the corpus, which
// must keep their function when rows are added) "@name\n"; then the row's bytes.
const char* run_bytes(const uint8_t* data, size_t size) {
  size_t idx = 0, at = 0;
  // An input whose first byte is 0x40 is always read as a name, so the two-byte form cannot use
  // that value as its low byte. A name without a newline, or one not in the table, runs nothing
  // and returns null.
  if (size >= 2 && data[0] == '@') {
    const uint8_t* nl = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    if (!nl) return nullptr;
    const std::string name(reinterpret_cast<const char*>(data) + 1, reinterpret_cast<const char*>(nl));
    const auto& t = rows();
    idx = t.size();
    for (size_t i = 0; i < t.size(); ++i)
      if (name == t[i].name) idx = i;
    if (idx == t.size()) return nullptr;
    at = static_cast<size_t>(nl - data) + 1;
  } else {
    if (size < 2) return nullptr;
    // Low byte first, then reduced to the table: bytes 05 01 make 261, which is row 61 in a table
    // of 200.
    idx = (data[0] | (data[1] << 8)) % rows().size();
    at = 2;
  }
  Input in(data + at, size - at);
  run(idx, in);
  // The name is returned even when run() passed over a row with no entry, so a non-null result
  // means a row was chosen, not that a function was called.
  return rows()[idx].name;
}

}  // namespace kvrfuzz
