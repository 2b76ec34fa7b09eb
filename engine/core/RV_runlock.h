// The engine run lock: one engine calculation at a time.
//
// The engine's shared state belongs to the calculation that runs: the scratch
// tables of RV_tables.h (localexp, the RV_temp…/RV_itemp… tables, the
// mid-weight table), the scratch buffer of RV_buffer.h, the progress statics
// of RV_progress.h and the alignment tuning values. So every calculation holds
// the run lock for its whole length, and a second caller (a preview, a batch,
// a render on another thread) waits its turn:
//
//   const RV_EngineRunLock lock;   // first thing in the calculation
//
// Who holds it: RV_UI_executeKernel (every operator run by name), the kernel
// manager (OpenCLManager::executeKernel and executeKernelFull) and the model's
// calculations that call the engine directly (merge, alignment, de-ghosting,
// the post-processing chain).
//
// Nesting: the lock counts per thread, so a calculation that calls another
// one on the same thread (the kernel manager calling the dispatcher, a merge
// running operators by name) passes straight through.
//
// Helper threads: the engine's task pool runs stripes while the caller waits
// for them; stripe tasks never take the lock. A calculation that starts its
// own threads and waits for them (the model's job threads) lets them share
// its hold: note RV_EngineRunHeld() on the starting thread and open an
// RV_EngineRunShare with that value on each helper thread, so engine calls
// there pass through instead of waiting for a lock their starter holds.
// A helper whose starter did not hold the lock takes it like any caller.
//
// Waiting: a caller that finds the lock held waits in short steps and runs the
// installed wait hook between them (RV_SetEngineRunWaitHook). The program
// installs one that lets the GUI thread serve the picture requests of the
// worker that holds the lock, so a GUI thread waiting for its turn cannot
// deadlock with a worker that waits for the GUI thread.
#pragma once

// Holds the run lock from construction to destruction; waits while another
// thread holds it.
class RV_EngineRunLock
{
public:
    RV_EngineRunLock();
    ~RV_EngineRunLock();
    RV_EngineRunLock(const RV_EngineRunLock&) = delete;
    RV_EngineRunLock& operator=(const RV_EngineRunLock&) = delete;
};

// True when the calling thread holds the run lock (or shares a hold).
bool RV_EngineRunHeld();

// The function a waiting caller runs between its waiting steps (null: none).
// It runs on the waiting thread and must not take the run lock itself.
using RV_EngineRunWaitHook = void (*)();
void RV_SetEngineRunWaitHook(RV_EngineRunWaitHook hook);

// On a helper thread of a calculation: with `shared` true (its starter held
// the lock and waits for it) engine calls on this thread pass through the lock
// until the share ends; with `shared` false it does nothing.
class RV_EngineRunShare
{
public:
    explicit RV_EngineRunShare(bool shared);
    ~RV_EngineRunShare();
    RV_EngineRunShare(const RV_EngineRunShare&) = delete;
    RV_EngineRunShare& operator=(const RV_EngineRunShare&) = delete;

private:
    bool m_shared;
};

// An engine entry point that writes the shared tables, the scratch buffer or
// the alignment tuning values states that its thread holds the run lock (or
// shares a hold); the framed operators (RV_OpRun) and RV_UpdateBuffer do it
// for every driver built on them. Debug builds and the sanitizer build check
// it (RV_runlock.cpp decides): a call without the lock prints where it
// happened and aborts. Elsewhere the check returns at once.
void RV_CheckRunHeld(const char* file, int line, const char* function);
#define RV_ASSERT_RUN_HELD() RV_CheckRunHeld(__FILE__, __LINE__, __func__)

// True in the builds whose RV_ASSERT_RUN_HELD checks (and while the check is
// switched on, below).
bool RV_RunLockChecked();

// Switches the check off and on again at run time in the builds that keep it
// (default: on). Only for test programs whose subject is the engine's entry
// points themselves, which they call directly, outside any calculation; the
// program never switches it.
void RV_SetRunLockCheck(bool on);
