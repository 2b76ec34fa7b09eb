// A batch of raw buffers written to or read from their files in one call,
// one job per buffer on the job threads (CAlignmentScheduler jobs 29 and 30).
//
// The batch holds five parallel lists (file name, buffer pointer, width,
// height and bytes per pixel of each buffer), 256 entries inline and growing
// on the heap beyond that. A buffer file holds exactly width x height x bytes
// per pixel bytes, compressed in Qt's framing while the engine's buffer
// compression switch is on (CExposureSeries::SaveDataBuffer).
//
// Failures are result codes, never exceptions: tSaveIOBuffer and
// tLoadIOBuffer return 0 on success, RV_ERR_NOBUFFER when the lists are empty
// or differ in length, and the writer's or reader's non-zero code when a
// file failed. A window that prefers an exception throws CExceptionIOFailure
// itself.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

#include <exception>

namespace Helper
{
// "System error: Failure during IO process detected."
class CExceptionIOFailure : public std::exception
{
public:
    const char* what() const noexcept override;
};

// A file that could not be written whole: Failure() names it and the reason
// ("<file>: <reason>"), what() is the message "Dateifehler: <file>: <reason>"
// in the user's language (UTF-8).
class CExceptionFileFailure : public CExceptionIOFailure
{
public:
    explicit CExceptionFileFailure(const QString& failure);
    const QString& Failure() const { return m_sFailure; }
    const char* what() const noexcept override;

private:
    QString m_sFailure;
    QByteArray m_Message;
};

class CImageBufferIOBase
{
public:
    CImageBufferIOBase() = default;
    virtual ~CImageBufferIOBase() = default;

    // Empties all five lists.
    void ClrIOBuffer();
    // Appends one entry to the five lists.
    void AddIOBuffer(const QString& fileName, unsigned char* buffer, int width, int height, int bytesPerPixel);
    int IOBufferCount() const { return (int)m_FileNames.size(); }

    // Writes every entry with a buffer to its file in parallel. 0 when all
    // were written; RV_ERR_NOBUFFER for empty or unequal lists; else the
    // writer's code. The lists stay as they are. Failure() then names the
    // first file that failed and why ("<file>: <reason>").
    int tSaveIOBuffer();
    const QString& Failure() const { return m_sFailure; }
    // Reads every entry with a buffer from its file; a buffer whose file is
    // missing or of the wrong size is left unchanged and makes the result
    // non-zero.
    int tLoadIOBuffer();

protected:
    QVarLengthArray<QString, 256> m_FileNames;
    QVarLengthArray<unsigned char*, 256> m_Buffers;
    QVarLengthArray<int, 256> m_Widths;
    QVarLengthArray<int, 256> m_Heights;
    QVarLengthArray<int, 256> m_BytesPerPixel;

private:
    int checkedCount() const;
    QString m_sFailure;
};
}  // namespace Helper

namespace HDRMainWindowServices
{
// Writes count buffers to their files, one job per entry whose buffer is not
// null, on a job scheduler sized by the memory estimate for the first
// entry. Returns 0 when every job succeeded, a job's non-zero status when
// one failed, and RV_ERR_NOBUFFER when any list pointer is null. Prints
// "MT_SaveDataBuffer - Error:<result> - Time: <ms> ms". *failure (when
// given) names the first file that failed and why ("<file>: <reason>"), or
// is empty. HDRMainWindow's methods of the same names forward here.
int MT_SaveDataBuffer(int count, QString* fileNames, unsigned char** buffers, int* widths, int* heights,
                      int* bytesPerPixel, QString* failure = nullptr);
// Reads count buffers the same way ("MT_LoadDataBuffer"); a buffer whose
// file cannot be read is left unchanged and the result is non-zero.
int MT_LoadDataBuffer(int count, QString* fileNames, unsigned char** buffers, int* widths, int* heights,
                      int* bytesPerPixel);
}  // namespace HDRMainWindowServices
