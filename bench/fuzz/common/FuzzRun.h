// FuzzRun.h: the state of one fuzz run that the loop shares with its fault and hang
// watchers, and the reports of a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct FuzzRun {
    std::string strName;   // the driver's name ("settings" for fuzz_settings.exe)
    std::string strOut;    // folder of the findings and the slowest input
    std::string strCorpus; // the seed folders, for the report

    // The input being run. The loop sets them before FuzzOne; the watchers read them only
    // while the loop thread is stopped in a fault or stuck in a hang.
    const uint8_t* volatile pInput = nullptr;
    volatile size_t nInput = 0;
    volatile long bInside = 0;             // 1 while FuzzOne runs
    volatile unsigned long nStartTick = 0; // GetTickCount at its start

    uint64_t nExecutions = 0;
    size_t nSeeds = 0, nFound = 0;
    double dStartSeconds = 0;
    double dSlowestMs = 0;
    std::string strSlowest;    // file of the slowest input, once written
    bool bKeepCurrent = false; // each input to <out>/current.bin before it runs
};

extern FuzzRun g_run;

// Seconds on the performance counter.
double FuzzSeconds();

// Writes the bytes as <out>/<prefix><crc>.bin (<out>/<prefix>.bin without bCrc) and returns
// the file name.
std::string FuzzKeepInput(const char* pszPrefix, const uint8_t* pData, size_t nSize, bool bCrc = true);

// The one-line result of the run, on stdout:
//   result: driver=... executions=N crashes=C hangs=H seconds=S per_second=R slowest_ms=M slowest=FILE
void FuzzPrintResult(unsigned nCrashes, unsigned nHangs);

// Keeps the input being run as a finding ("crash" or "hang") with what happened, prints it
// and the result, and ends the process: exit code 70 for a crash, 71 for a hang. The first
// finding wins; a second one waits for the process to end.
[[noreturn]] void FuzzFinding(const char* pszKind, const char* pszWhat);

// Faults (access violations, stack overflow, abort) and inputs that run longer than
// nHangSeconds become findings from here on.
void FuzzWatch(unsigned nHangSeconds);
