/*
 * Reads and sets which floating-point exceptions trap in the calling thread, in two versions
 * chosen by the processor. On x86 the mask is written to both the x87 control word and MXCSR and
 * read back from MXCSR alone; elsewhere it is translated for the C library's trap functions. In
 * both, setting returns the mask read before the change, which a caller can pass back to restore
 * it.
 */
#include "platform/FpuExceptions.h"

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#include <xmmintrin.h>

namespace {
constexpr unsigned kMxcsrMaskShift = 7; // MXCSR keeps the same six bits from bit 7 on
} // namespace

unsigned GetFpuExceptionMask()
{
    return (_mm_getcsr() >> kMxcsrMaskShift) & FpuException::All;
}

unsigned MaskFpuExceptions(unsigned mask)
{
    mask &= FpuException::All;
    const unsigned previous = GetFpuExceptionMask();

    fpu_control_t cw;
    _FPU_GETCW(cw);
    // Needed only when a masked exception becomes unmasked: its flag, if still set, would trap at
    // the next x87 instruction that checks.
    if ((cw & FpuException::All) & ~mask)
        __asm__ __volatile__("fnclex");
    cw = static_cast<fpu_control_t>((cw & ~FpuException::All) | mask);
    _FPU_SETCW(cw);

    unsigned csr = _mm_getcsr();
    const unsigned unmasked = FpuException::All & ~mask;
    csr &= ~unmasked; // status flags share the low six bits
    // With all six masked, 0x3F becomes 0x1F80 here.
    csr = (csr & ~(FpuException::All << kMxcsrMaskShift)) | (mask << kMxcsrMaskShift);
    _mm_setcsr(csr);
    return previous;
}

#else
#include <cfenv>

// Without x87 and SSE there is no denormal exception to mask; the others map one to one.
namespace {
struct Bit
{
    unsigned ours;
    int fenv;
};
constexpr Bit kBits[] = {{FpuException::InvalidOp, FE_INVALID},
                         {FpuException::ZeroDivide, FE_DIVBYZERO},
                         {FpuException::Overflow, FE_OVERFLOW},
                         {FpuException::Underflow, FE_UNDERFLOW},
                         {FpuException::Precision, FE_INEXACT}};
} // namespace

unsigned GetFpuExceptionMask()
{
    const int enabled = fegetexcept();
    unsigned mask = FpuException::Denormalized;
    for (const Bit &b : kBits) {
        if (!(enabled & b.fenv))
            mask |= b.ours;
    }
    return mask;
}

unsigned MaskFpuExceptions(unsigned mask)
{
    const unsigned previous = GetFpuExceptionMask();
    int enable = 0, disable = 0;
    for (const Bit &b : kBits)
        (mask & b.ours ? disable : enable) |= b.fenv;
    fedisableexcept(disable);
    // Cleared before enabling, since a flag left set could trap at once.
    feclearexcept(enable);
    feenableexcept(enable);
    return previous;
}
#endif
