// SehGuard.h: structured exception guards for a compiler without __try/__except.
//
//     BOOL bCompleted = SehGuard([&] { ... code that may fault ... },
//                                [&](EXCEPTION_POINTERS* p) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
//
// The body runs under a frame of the thread's system exception chain, so every
// structured exception raised inside it (access violation, division by zero, illegal
// instruction, breakpoint, stack overflow, RaiseException), also inside system code it
// calls, is first offered to the filter:
//   EXCEPTION_EXECUTE_HANDLER     the frames above the guard are unwound, the body is
//                                 abandoned and SehGuard returns FALSE;
//   EXCEPTION_CONTINUE_SEARCH     the exception goes on to the outer handlers;
//   EXCEPTION_CONTINUE_EXECUTION  the faulting code resumes (with the context as the
//                                 filter left it).
// A body that ends normally makes SehGuard return TRUE. After a stack overflow the
// stack's guard page is put back, so the thread can overflow again later.
//
// Objects that the abandoned body created are not destroyed: keep guarded bodies to plain
// code (system queries, memory reads). C++ exceptions pass through the guard unchanged.
#pragma once

#include <windows.h>

#include <type_traits>

typedef void (*SehBodyProc)(void* pParam);
typedef LONG (*SehFilterProc)(EXCEPTION_POINTERS* pPointers, void* pParam);

// The guard itself; pCode receives the code of a handled exception (0 when none).
BOOL SehRun(SehBodyProc pfnBody, void* pBodyParam, SehFilterProc pfnFilter, void* pFilterParam, DWORD* pCode = nullptr);

// Body and filter are copied: pass lambdas that capture by reference.
template <class Body, class Filter> BOOL SehGuard(Body&& body, Filter&& filter, DWORD* pCode = nullptr)
{
    typedef typename std::decay<Body>::type BodyType;
    typedef typename std::decay<Filter>::type FilterType;
    BodyType runBody(body);
    FilterType runFilter(filter);
    return SehRun([](void* p) { (*static_cast<BodyType*>(p))(); }, &runBody,
                  [](EXCEPTION_POINTERS* e, void* p) -> LONG { return (*static_cast<FilterType*>(p))(e); }, &runFilter,
                  pCode);
}
