#pragma once

// The floating-point exception mask of the calling thread. A set bit masks its exception
// (no trap); the bits follow the x87 control word's order, so the value reads as one.
namespace FpuException {
enum : unsigned {
    InvalidOp = 0x01,
    Denormalized = 0x02,
    ZeroDivide = 0x04,
    Overflow = 0x08,
    Underflow = 0x10,
    Precision = 0x20,
};
constexpr unsigned All = 0x3F;
} // namespace FpuException

// The mask in force.
unsigned GetFpuExceptionMask();

// Sets the mask (x87 and SSE alike) and returns the one that was in force. Status flags
// of exceptions that the new mask unmasks are cleared first, so that an exception raised
// while they were masked does not trap at the next instruction.
unsigned MaskFpuExceptions(unsigned mask);

// Masks all six exceptions for its lifetime and then sets the mask in force before it
// again, also when the guarded code raises. Foreign components run inside it: some of them
// compute with results that would trap under a stricter mask.
class TFpuExceptionGuard
{
public:
    TFpuExceptionGuard() : m_saved(MaskFpuExceptions(FpuException::All)) {}
    ~TFpuExceptionGuard() { MaskFpuExceptions(m_saved); }
    TFpuExceptionGuard(const TFpuExceptionGuard &) = delete;
    TFpuExceptionGuard &operator=(const TFpuExceptionGuard &) = delete;

private:
    unsigned m_saved;
};
