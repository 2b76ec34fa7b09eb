// The buffer batch and the parallel buffer-file writer and reader (see
// TW_ImageBufferIO.h).
#include "model/TW_ImageBufferIO.h"

#include "engine/core/RV_errors.h"
#include "engine/core/RV_system.h"
#include "model/alignmentthread.h"
#include "engine/core/RV_diagnostics.h"
#include "services/hdrsafefile.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Shared body of MT_SaveDataBuffer and MT_LoadDataBuffer; type alone decides whether the jobs
// write or read. The jobs take the caller's raw buffer pointers, so the buffers must stay
// allocated until this returns. With all list pointers set, a count of 0 or less starts no
// scheduler and returns 0.
int runBufferJobs(EAlignmentType type, const char* name, int count, QString* fileNames, unsigned char** buffers,
                  int* widths, int* heights, int* bytesPerPixel, QString* failure = nullptr)
{
    if (failure)
        failure->clear();
    const double start = RV_UI_GetActualTime();
    RV_Diag(RV_DIAG_TIMING, "%s", name);
    int result = 0;
    if (!fileNames || !buffers || !widths || !heights || !bytesPerPixel)
        result = RV_ERR_NOBUFFER;
    else if (count > 0)
    {
        // The estimate uses entry 0 alone, even when its buffer is null and it gets no job.
        // Negative sizes are raised to 0 first, because a width of -1 cast to unsigned would
        // become 4294967295.
        const int threads = RV_UI_getPossibleThreadsFromMemorySize((unsigned int)std::max(widths[0], 0),
                                                                   (unsigned int)std::max(heights[0], 0), 6);
        CAlignmentScheduler scheduler(threads);
        for (int i = 0; i < count; ++i)
        {
            // An entry without a buffer is skipped and is no error: a batch of null buffers only
            // returns 0.
            if (!buffers[i])
                continue;
            CAlignmentThread* job = scheduler.Enqueue(type);
            job->m_pWorkBuffer = buffers[i];
            job->m_sPath = fileNames[i];
            job->m_iWidth = widths[i];
            job->m_iHeight = heights[i];
            job->m_iItemSize = bytesPerPixel[i];
        }
        scheduler.Process();
        // A failure of any job is the batch's failure, whichever ran last.
        for (CAlignmentThread* job : scheduler.Threads())
            if (job && job->m_iResult != 0 && result == 0)
            {
                result = job->m_iResult;
                // Taken from the same job as the code, so that the number and the text describe
                // one failure.
                if (failure)
                    *failure = job->m_sFailure;
            }
    }
    RV_Diag(RV_DIAG_TIMING, " - Error:%d - Time: %.2f ms\n", result, RV_UI_CalcTimeDifference(start));
    std::fflush(stdout);
    return result;
}
}  // namespace

namespace Helper
{
const char* CExceptionIOFailure::what() const noexcept
{
    return "System error: Failure during IO process detected.";
}

// The message is built here because what() may not throw and returns a bare pointer; the bytes in
// m_Message keep that pointer valid as long as the exception lives.
CExceptionFileFailure::CExceptionFileFailure(const QString& failure)
    : m_sFailure(failure), m_Message(HDRSafeFile::FileErrorLine(failure).toUtf8())
{
}

const char* CExceptionFileFailure::what() const noexcept
{
    return m_Message.constData();
}

void CImageBufferIOBase::ClrIOBuffer()
{
    m_FileNames.clear();
    m_Buffers.clear();
    m_Widths.clear();
    m_Heights.clear();
    m_BytesPerPixel.clear();
}

void CImageBufferIOBase::AddIOBuffer(const QString& fileName, unsigned char* buffer, int width, int height,
                                     int bytesPerPixel)
{
    // Index i in all five lists describes one buffer, so they have to grow together. Just the
    // pointer is stored; the pixels stay with the caller.
    m_FileNames.append(fileName);
    m_Buffers.append(buffer);
    m_Widths.append(width);
    m_Heights.append(height);
    m_BytesPerPixel.append(bytesPerPixel);
}

// The number of entries, or -1 when the lists cannot be used as a batch. Derived classes can reach
// the lists directly, so their lengths may differ: 3 names with 2 widths give -1 instead of a read
// past the end.
int CImageBufferIOBase::checkedCount() const
{
    const qsizetype n = m_FileNames.size();
    if (n <= 0 || m_Buffers.size() != n || m_Widths.size() != n || m_Heights.size() != n ||
        m_BytesPerPixel.size() != n)
        return -1;
    return (int)n;
}

int CImageBufferIOBase::tSaveIOBuffer()
{
    // Cleared before the count is checked, so that a refused batch does not show the text of an
    // earlier save.
    m_sFailure.clear();
    const int n = checkedCount();
    if (n < 0)
        return RV_ERR_NOBUFFER;
    return HDRMainWindowServices::MT_SaveDataBuffer(n, m_FileNames.data(), m_Buffers.data(), m_Widths.data(),
                                                    m_Heights.data(), m_BytesPerPixel.data(), &m_sFailure);
}

int CImageBufferIOBase::tLoadIOBuffer()
{
    const int n = checkedCount();
    if (n < 0)
        return RV_ERR_NOBUFFER;
    // Reading passes no failure text; Failure() still holds the outcome of the last save.
    return HDRMainWindowServices::MT_LoadDataBuffer(n, m_FileNames.data(), m_Buffers.data(), m_Widths.data(),
                                                    m_Heights.data(), m_BytesPerPixel.data());
}
}  // namespace Helper

int HDRMainWindowServices::MT_SaveDataBuffer(int count, QString* fileNames, unsigned char** buffers, int* widths,
                                             int* heights, int* bytesPerPixel, QString* failure)
{
    return runBufferJobs(eAlignSaveBuffer, "MT_SaveDataBuffer", count, fileNames, buffers, widths, heights,
                         bytesPerPixel, failure);
}

int HDRMainWindowServices::MT_LoadDataBuffer(int count, QString* fileNames, unsigned char** buffers, int* widths,
                                             int* heights, int* bytesPerPixel)
{
    return runBufferJobs(eAlignLoadBuffer, "MT_LoadDataBuffer", count, fileNames, buffers, widths, heights,
                         bytesPerPixel);
}
