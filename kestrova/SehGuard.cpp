// SehGuard.cpp: a frame of the thread's exception chain (the list that starts at the
// thread information block) with a handler that asks the guard's filter, unwinds the
// frames above the guard and jumps back into the guard with GCC's built-in non-local jump.
#include "SehGuard.h"

namespace
{

struct SehFrame {
    EXCEPTION_REGISTRATION_RECORD reg; // first: the system hands the handler this address
    SehFilterProc pfnFilter;
    void* pFilterParam;
    void* aJump[5]; // __builtin_setjmp buffer
    DWORD nCode;
};

// The thread information block, whose first word heads the exception chain.
NT_TIB* Tib()
{
    NT_TIB* pTib;
    __asm__("movl %%fs:0x18, %0" : "=r"(pTib));
    return pTib;
}

// RtlUnwind up to (not including) the target frame. Some systems' unwinder does not keep
// the callee-saved registers, so they are kept here around the call.
extern "C" void KvSehUnwind(void* pTargetFrame, EXCEPTION_RECORD* pRecord);
__asm__(".text\n"
        ".globl _KvSehUnwind\n"
        "_KvSehUnwind:\n"
        "  pushl %ebp\n"
        "  pushl %ebx\n"
        "  pushl %esi\n"
        "  pushl %edi\n"
        "  pushl $0\n"       // ReturnValue
        "  pushl 28(%esp)\n" // ExceptionRecord
        "  pushl $0\n"       // TargetIp: return here
        "  pushl 32(%esp)\n" // TargetFrame
        "  call *__imp__RtlUnwind@16\n"
        "  popl %edi\n"
        "  popl %esi\n"
        "  popl %ebx\n"
        "  popl %ebp\n"
        "  ret\n");

EXCEPTION_DISPOSITION NTAPI SehHandler(EXCEPTION_RECORD* pRecord, void* pEstablisher, CONTEXT* pContext, void*)
{
    if (pRecord->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    SehFrame* volatile pFrame = static_cast<SehFrame*>(pEstablisher);
    EXCEPTION_POINTERS pointers = {pRecord, pContext};
    LONG nAction = pFrame->pfnFilter(&pointers, pFrame->pFilterParam);
    if (nAction == EXCEPTION_CONTINUE_EXECUTION)
        return ExceptionContinueExecution;
    if (nAction != EXCEPTION_EXECUTE_HANDLER)
        return ExceptionContinueSearch;
    pFrame->nCode = pRecord->ExceptionCode;
    KvSehUnwind(pFrame, pRecord);
    __builtin_longjmp(pFrame->aJump, 1);
}

// The lowest accessible page of this thread's stack becomes a guard page again, as the
// system had it before the overflow used it up (reserved pages and a no-access page may
// lie below it).
void RestoreStackGuard()
{
    MEMORY_BASIC_INFORMATION info;
    if (!VirtualQuery(&info, &info, sizeof info))
        return;
    BYTE* pLimit = reinterpret_cast<BYTE*>(&info);
    BYTE* p = static_cast<BYTE*>(info.AllocationBase);
    while (p < pLimit && VirtualQuery(p, &info, sizeof info) &&
           (info.State != MEM_COMMIT || info.Protect == PAGE_NOACCESS))
        p += info.RegionSize;
    if (p >= pLimit || (info.Protect & PAGE_GUARD))
        return;
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // Keep the page the thread runs on now out of it.
    if (p + 2 * system.dwPageSize > pLimit)
        return;
    DWORD nOld;
    VirtualProtect(p, system.dwPageSize, PAGE_READWRITE | PAGE_GUARD, &nOld);
}

// The body runs here, so that a C++ exception leaving it takes the guard frame off the
// chain on its way out.
__attribute__((noinline)) void RunBody(SehBodyProc pfnBody, void* pParam, SehFrame* pFrame)
{
    try {
        pfnBody(pParam);
    } catch (...) {
        Tib()->ExceptionList = pFrame->reg.Next;
        throw;
    }
}

} // namespace

BOOL SehRun(SehBodyProc pfnBody, void* pBodyParam, SehFilterProc pfnFilter, void* pFilterParam, DWORD* pCode)
{
    SehFrame frame;
    frame.reg.Handler = SehHandler;
    frame.pfnFilter = pfnFilter;
    frame.pFilterParam = pFilterParam;
    frame.nCode = 0;
    DWORD* volatile pCodeOut = pCode;
    if (pCodeOut)
        *pCodeOut = 0;
    if (__builtin_setjmp(frame.aJump)) {
        // Back from the handler: the frames above ours are unwound; ours goes too.
        SehFrame* volatile pFrame = &frame;
        Tib()->ExceptionList = pFrame->reg.Next;
        if (pFrame->nCode == STATUS_STACK_OVERFLOW)
            RestoreStackGuard();
        if (pCodeOut)
            *pCodeOut = pFrame->nCode;
        return FALSE;
    }
    frame.reg.Next = Tib()->ExceptionList;
    Tib()->ExceptionList = &frame.reg;
    RunBody(pfnBody, pBodyParam, &frame);
    Tib()->ExceptionList = frame.reg.Next;
    return TRUE;
}
