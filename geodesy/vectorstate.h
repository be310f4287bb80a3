#pragma once
// Clears the upper halves of the AVX registers before double-precision work.
//
// Written by hand because no library does it: once something in the process (seen
// after a QApplication starts, and around QPainter fills) leaves those halves in use,
// every SSE instruction of code built for plain x86-64, such as the fast paths of the
// projection and of DistAzimuth, runs several times slower (measured 8x on this
// machine). The compiler emits vzeroupper only in code built for AVX. Harmless for
// callers: no vector register keeps its upper half across a call.

namespace geodesy {

inline void ClearUpperVectorState()
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        asm volatile("vzeroupper");
#endif
}

} // namespace geodesy
