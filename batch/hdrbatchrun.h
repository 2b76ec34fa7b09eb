// The batch run's own record and the file work of a run, apart from any
// widget: what the window copies when a run opens (SBatchRun: every series'
// files, title and active flag, the merge operator and its parameters, the
// merge settings, a copy of the post-processing preset, the output mode,
// format and target folder, the luminance weights and the save settings),
// the computation of one series at full size from that record, the output
// names (one safe file-name component; in the 16-bit output mode a fresh name
// created exclusively, so an existing file is never replaced), the record of
// the pictures runs have written (which the folder scan leaves out;
// batch/hdrbatchresults.cpp), and the moves
// of the resort-only run (rename inside the target, a verified copy across
// file systems, never over an existing file, never out of the target).
//
// Everything here runs on any thread and reads nothing the GUI writes (the
// results record is changed on the GUI thread, RememberResult queues it
// there); the worker (HDRBatchProcessThread) calls it with the record it was
// given.
#pragma once

#include "model/exposureseries.h"
#include "model/imagefilewriter.h"
#include "model/postprocessing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <FreeImage.h>

#include <functional>
#include <memory>

// One series of the list as the run found it when it opened.
struct SBatchSeriesJob
{
    QString sTitle;
    QStringList vFiles;  // at most CExposureSeries::iMAX_EXPOSURES
    bool bActive = false;
};

struct SBatchRun
{
    // 0: the 16-bit tone-mapped result; any other value: the 32-bit HDR file.
    int iOutputMode = 0;
    QString sExtension;     // ".jpg", ".tif32", ...
    QString sTargetFolder;  // absolute, existing when the run opened
    QString sKernel;
    float afParams[10][256] = {};
    CExposureSeries::SMergeSettings sMerge;
    // The post-processing preset of the 16-bit output (null: none chosen).
    std::shared_ptr<const CPostProcessing> pPreset;
    float afLuminance[3] = {0.5f, 0.5f, 0.5f};
    SImageSaveSettings sSave;
    QVector<SBatchSeriesJob> vSeries;  // in list order, index 0 first
};

namespace HDRBatchRun
{
// Progress category of a batch run.
constexpr unsigned int uiCATEGORY = 11;

// A series title as one file-name component: separators ("/", and "\" on
// Windows) and control characters become "_"; an empty title, "." and ".."
// become "_". Backslashes stay on POSIX, where they are ordinary characters.
QString SafeComponent(const QString& title);

// The output file of a series: folder + "/" + SafeComponent(title) +
// extension. With `unique` the first free name of title.ext, title_0.ext,
// title_1.ext, ... is taken and its file created empty and exclusively (the
// writer then replaces it); the free test and the creation look at the file
// the writer really writes (".tif32" writes ".tif"). Without `unique` the
// name is returned as it is and an existing file is written over. Empty when
// no file could be created (the reason, an errno value, in *error).
QString OutputPath(const QString& folder, const QString& title, const QString& extension, bool unique,
                   int* error = nullptr);

// Loads the series' files at full size into `series` (the merge operator,
// parameters and merge settings of the run) and merges them, with the
// options' preview flag off for the time (whatever it is; it is put back).
// False when no merged image came out.
bool LoadAndMerge(const SBatchRun& run, const SBatchSeriesJob& job, CExposureSeries& series);
// The post-processing of a series: `preset` runs over the series' merged
// preview (`preview`) or full-size image into post-processing's shared
// buffer of that size (the preview buffer or CPostProcessing::GetBuffer),
// size-dependent operators scaled by the full-size picture. Returns that
// buffer; null when the series has no such merged image or nothing was
// processed. The one implementation of the series widget's calculations
// (CalculatePP, CalculatePreview, CalculateResult), the previews thread and
// the run.
unsigned short* PostProcessSeries(CPostProcessing& preset, CExposureSeries& series, bool preview);
// Post-processes the merged full-size image of `series` with a copy of the
// run's preset (PostProcessSeries), the preview flag off for the time; null
// when there is no preset or nothing was processed.
unsigned short* PostProcess(const SBatchRun& run, CExposureSeries& series);
// The 32-bit floating-point HDR image of a merged series (FIT_RGBF, owned by
// the caller); at most 19 active exposures go into the merge record. Null
// when it could not be allocated or merged.
FIBITMAP* Merge32Bit(CExposureSeries& series);

// The pictures batch runs have written, so that a folder scan leaves them
// out: a run whose results went into its source folder would otherwise take
// them as exposures of the next run (batch/hdrbatchresults.cpp). Each is
// kept by its real path with its size and modification time (a file changed
// or replaced since is the user's again) in "batchresults.ini" in the user
// data folder: the newest, at most iMAX_RESULTS of them and never more than
// iMAX_RECORD_BYTES in all, whatever the paths' lengths. When a new one
// finds no room, the files gone or changed since go first, then the oldest.
// The record is read whole (a regular file only, never waited on: a FIFO in
// its place is refused; through a link, whose final target is written, as
// with the data folder's other files), changed and written whole through the
// safe writer (services/hdrsafefile.h), all under one lock held from the
// read to the write ("batchresults.ini.lock" beside it, a QLockFile: a lock
// whose program has ended, or one older than Qt's 30 s, is taken over). So
// two programs recording at once keep both results, and each record costs
// at most one read and one write of a file within the cap. Its format is the
// ini array that earlier versions wrote through Qt's settings object
// ("[results]", "N\path", "N\size", "N\modified", "size"), so either version
// reads the other's record; a longer record of an earlier version is read
// and cut to the cap by the next record.
constexpr int iMAX_RESULTS = 2000;
constexpr qint64 iMAX_RECORD_BYTES = qint64(512) << 10;
// The reason of a record that found the lock held by another program for
// longer than its wait (about 2 s).
constexpr int iERROR_RECORD_LOCKED = -100;
QString ResultsRecordPath();
// Records a written picture on the GUI thread (the application's thread):
// from another thread the record is queued there, ahead of anything the
// caller posts to it afterwards (the run's end). A record that cannot be
// written is said on the console and in the progress display, with the
// reason; the run goes on, and the picture stays in its folder's scan.
void RememberResult(const QString& writtenPath);
// Records a written picture at once, on the calling thread: 0 when it was
// recorded (or is no regular file any more: nothing to record), else the
// reason (an errno value, one of services/hdrsafefile.h's, or
// iERROR_RECORD_LOCKED); the record is then left as it was.
int RecordResult(const QString& writtenPath);
// `files` (in their order) without the pictures batch runs have written. A
// record that cannot be read leaves nothing out.
QStringList WithoutResults(const QStringList& files);

// Test hook: while set, every record calls it as it reaches each step, on
// its own thread (process-wide; for tests only).
enum class ERecordStep
{
    Waiting,  // another record holds the lock; it is tried again shortly
    Changed,  // the lock is held, the record read and changed, not yet written
};
using RecordStepHook = std::function<void(ERecordStep)>;
void SetRecordStepHookForTests(RecordStepHook hook);

// Outcome of moving one series' files.
struct SMoveResult
{
    QStringList vMoved;    // destinations
    QStringList vFailed;   // sources left where they were
    QList<int> vFailedErrors;  // the reason of each (an errno value, see services/hdrsafefile.h)
    QStringList vSkipped;  // links and files outside the source folder, left alone
};
// Renames `from` to `to` only when `to` does not exist, in one step
// (renameat2 with RENAME_NOREPLACE; where the file system lacks it, a hard
// link under the new name and then removing the old one; `linkOnly` takes
// that way at once). 0 on success, -1 with errno set (EEXIST: the name is
// taken, nothing changed; EXDEV: another file system).
int RenameWithoutReplacing(const char* from, const char* to, bool linkOnly);

// Moves `files` into the folder SafeComponent(title) inside `target` (made
// if missing; only its last level). Only regular files that lie inside
// `sourceFolder` move, by their own name: a link is skipped (never its
// target), and so is a path whose folder leads outside the source folder. A
// file whose destination exists, or is the file itself, stays; the
// destination is never replaced, not even by a file made there while the move
// runs. A folder that would lie outside the target (a link to elsewhere) takes
// nothing. Renames inside one file system; otherwise copies, compares the copy
// with the source and only then deletes the source.
SMoveResult MoveSeriesFiles(const QString& target, const QString& title, const QStringList& files,
                            const QString& sourceFolder);
}  // namespace HDRBatchRun
