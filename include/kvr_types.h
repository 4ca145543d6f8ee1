/* kvr_types.h: element types, structures, status codes and codes shared by both domains. */
#ifndef KVR_TYPES_H
#define KVR_TYPES_H

#ifdef __cplusplus
extern "C" {
#endif

/* Every exported function and data object carries KVR_API; nothing else leaves the library. */
#ifndef KVR_API
#if defined(__GNUC__)
#define KVR_API __attribute__((visibility("default")))
#else
#define KVR_API
#endif
#endif

typedef unsigned char      Kvr8u;
typedef signed char        Kvr8s;
typedef unsigned short     Kvr16u;
typedef short              Kvr16s;
typedef unsigned int       Kvr32u;
typedef int                Kvr32s;
typedef float              Kvr32f;
typedef long long          Kvr64s;
typedef unsigned long long Kvr64u;
typedef double             Kvr64f;

/* Complex pairs, real part first. Complex constants are passed by value as these structs. */
typedef struct { Kvr8s  re; Kvr8s  im; } Kvr8sc;
typedef struct { Kvr16s re; Kvr16s im; } Kvr16sc;
typedef struct { Kvr32s re; Kvr32s im; } Kvr32sc;
typedef struct { Kvr64s re; Kvr64s im; } Kvr64sc;
typedef struct { Kvr32f re; Kvr32f im; } Kvr32fc;
typedef struct { Kvr64f re; Kvr64f im; } Kvr64fc;

/* ROI or image size in pixels. */
typedef struct { int width; int height; } KvriSize;
/* Rectangle: origin and size in pixels. */
typedef struct { int x; int y; int width; int height; } KvriRect;
/* Pixel position. */
typedef struct { int x; int y; } KvriPoint;

/* The result of every exported kvri and kvrs function: 0 success, negative error, positive warning. */
typedef int KvrStatus;
enum {
  kvrStatusUnsupportedMode        = -9999,
  kvrStatusTooFewHistogramLevels  = -107,
  kvrStatusTooFewLutLevels        = -106,
  kvrStatusDisplayFailed          = -61,
  kvrStatusBadChannelOrder        = -60,
  kvrStatusEmptyMask              = -59,
  kvrStatusBadQuadrangle          = -58,
  kvrStatusRectTooSmall           = -57,
  kvrStatusSingularTransform      = -56,
  kvrStatusBadNoiseAmount         = -55,
  kvrStatusBadOutputLevels        = -54,
  kvrStatusZeroKernelDivisor      = -51,
  kvrStatusBadAlphaOp             = -50,
  kvrStatusEmptyGammaRange        = -49,
  kvrStatusBadChannelIndex        = -47,
  kvrStatusStepTooShort           = -37,
  kvrStatusNegativeEpsilon        = -36,
  kvrStatusBadAnchor              = -34,
  kvrStatusBadMaskSize            = -33,
  kvrStatusBadInterpolation       = -22,
  kvrStatusNonPositiveFactor      = -23,
  kvrStatusBadAxis                = -21,
  kvrStatusZeroM00                = -20,
  kvrStatusThresholdsCrossed      = -18,
  kvrStatusSpecMismatch           = -17,
  kvrStatusBadNormFlag            = -16,
  kvrStatusBadFftOrder            = -15,
  kvrStatusBadStep                = -14,
  kvrStatusEmptyScaleRange        = -13,
  kvrStatusZeroConstantDivisor    = -10,
  kvrStatusOutOfMemory            = -9,
  kvrStatusNullPointer            = -8,
  kvrStatusBadRange               = -7,
  kvrStatusBadSize                = -6,
  kvrStatusOk                     = 0,
  kvrStatusNothingDone            = 1,
  kvrStatusSqrtOfNegative         = 3,
  kvrStatusDividedByZero          = 6,
  kvrStatusLogOfZero              = 7,
  kvrStatusLogOfNegative          = 8
};

/* Rounding of float-to-integer conversions: 1 nearest, any other value toward zero. */
typedef int KvrRoundMode;
enum { kvrRoundTowardZero = 0, kvrRoundNearest = 1 };

/* Only kvrHintAccurate selects a different path: the 1-D and 2-D DCT of powers of two from
   1024 (far more accurate, see kvrsDCTFwdInitAlloc_32f) and the 16u, 16s and 32s to 8u scaling
   (kvriScale_*: rounding in place of the integer fast path). Everywhere else a hint is ignored. */
typedef int KvrHint;
enum { kvrHintNone = 0, kvrHintFast = 1, kvrHintAccurate = 2 };

/* Normalisation of Fourier transforms of length N: 1 multiplies the forward result by 1/N, 2 the
   inverse by 1/N, 4 both by 1/sqrt(N), 8 neither; the factor is rounded once to single. */
typedef int KvrNormFlag;
enum { kvrNormFwdByN = 1, kvrNormInvByN = 2, kvrNormBySqrtN = 4, kvrNormNone = 8 };

/* Mask sizes: 10 x width + height. */
typedef int KvrMaskSize;
enum {
  kvrMask1x3 = 13, kvrMask1x5 = 15, kvrMask3x1 = 31, kvrMask5x1 = 51,
  kvrMask3x3 = 33, kvrMask5x5 = 55
};

typedef int KvrAxis;
enum { kvrAxisHorizontal = 0, kvrAxisVertical = 1, kvrAxisBoth = 2 };

/* Interpolation of the geometric transforms. kvrInterSmoothEdge (bit 31) ORed into a method asks
   the forward warps for border smoothing. */
typedef int KvrInterpolation;
enum {
  kvrInterNearest = 1, kvrInterLinear = 2, kvrInterCubic = 4,
  kvrInterSmoothEdge = -2147483647 - 1
};

/* The tag word that opens every state record. */
typedef int KvrSpecTag;
enum {
  kvrTagFftC32fc = 4, kvrTagFftC32f = 5, kvrTagFftR32f = 6,
  kvrTagDftC32fc = 13, kvrTagDftC32f = 14, kvrTagDftR32f = 15,
  kvrTagDctFwd32f = 21, kvrTagDctInv32f = 22,
  kvrTagFft2dC32fc = 25, kvrTagFft2dR32f = 26, kvrTagDft2dC32fc = 27, kvrTagDft2dR32f = 28,
  kvrTagFft2dR32s = 29, kvrTagDft2dR32s = 30, kvrTagDct2dFwd32f = 31, kvrTagDct2dInv32f = 32,
  kvrTagMoment64f = 33, kvrTagMoment64s = 34,
  kvrTagRandUniform8u = 35, kvrTagRandUniform16s = 36, kvrTagRandUniform32f = 37,
  kvrTagRandGauss8u = 38, kvrTagRandGauss16s = 39, kvrTagRandGauss32f = 40,
  kvrTagWtFwdC1 = 46, kvrTagWtInvC1 = 47, kvrTagWtFwdC3 = 48, kvrTagWtInvC3 = 49
};

/* The static record returned by kvriGetLibVersion. */
typedef struct {
  int versionMajor;
  int versionMinor;
  int buildSeries;
  int buildNumber;
  char cpuCode[4];
  const char* libName;
  const char* versionText;
  const char* buildDate;
} KvrVersionRecord;

/* Processor identification filled by kvr_get_corvane_ident. */
typedef struct {
  unsigned family;
  unsigned stepping;
  unsigned model;
  unsigned type;
  unsigned featureFlags;
  unsigned cacheDescA;
  unsigned cacheDescD;
  unsigned hasVqa;
  unsigned reserved;
  unsigned hasVqb;
  unsigned hasVqc;
} KvrCpuIdent;

#ifdef __cplusplus
}
#endif

#endif /* KVR_TYPES_H */
