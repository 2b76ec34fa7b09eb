// The buffer batch: buffers written to and read from their files in one call,
// failures reported as result codes.
#include "model/TW_ImageBufferIO.h"

#include "engine/core/RV_errors.h"
#include "tests/support/harness.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace
{
class Batch : public Helper::CImageBufferIOBase
{
public:
    // Makes the lists unequal, as a faulty derived container could.
    void DropLastHeight() { m_Heights.removeLast(); }
};
}  // namespace

TEST(ImageBufferIO, RoundTripWithAndWithoutCompression)
{
    for (int compression : {0, 1})
    {
        hdrtest::BufferCompression scope(compression, 6);
        QTemporaryDir dir;
        std::vector<unsigned char> a(4 * 3 * 6), b(5 * 2 * 2);
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = (unsigned char)(i * 7);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = (unsigned char)(255 - i);
        Batch batch;
        batch.AddIOBuffer(dir.filePath("a.dat"), a.data(), 4, 3, 6);
        batch.AddIOBuffer(dir.filePath("skipped.dat"), nullptr, 4, 3, 6);  // no buffer: no file
        batch.AddIOBuffer(dir.filePath("b.dat"), b.data(), 5, 2, 2);
        ASSERT_EQ(batch.tSaveIOBuffer(), 0) << compression;
        EXPECT_FALSE(QFile::exists(dir.filePath("skipped.dat")));
        if (!compression)
        {
            EXPECT_EQ(QFile(dir.filePath("a.dat")).size(), (qint64)a.size());
        }

        const std::vector<unsigned char> wantA = a, wantB = b;
        std::fill(a.begin(), a.end(), 0);
        std::fill(b.begin(), b.end(), 0);
        ASSERT_EQ(batch.tLoadIOBuffer(), 0) << compression;
        EXPECT_EQ(a, wantA);
        EXPECT_EQ(b, wantB);
    }
}

TEST(ImageBufferIO, FailuresAreResultCodes)
{
    QTemporaryDir dir;
    std::vector<unsigned char> a(2 * 2 * 6, 9), b(2 * 2 * 6, 5);

    Batch empty;
    EXPECT_EQ(empty.tSaveIOBuffer(), RV_ERR_NOBUFFER);
    EXPECT_EQ(empty.tLoadIOBuffer(), RV_ERR_NOBUFFER);

    Batch unequal;
    unequal.AddIOBuffer(dir.filePath("a.dat"), a.data(), 2, 2, 6);
    unequal.DropLastHeight();
    EXPECT_EQ(unequal.tSaveIOBuffer(), RV_ERR_NOBUFFER);
    EXPECT_FALSE(QFile::exists(dir.filePath("a.dat")));

    // One file cannot be written: the batch fails, whatever job ran last,
    // and the other file is still written.
    Batch partly;
    partly.AddIOBuffer(dir.filePath("missing-folder/a.dat"), a.data(), 2, 2, 6);
    partly.AddIOBuffer(dir.filePath("b.dat"), b.data(), 2, 2, 6);
    EXPECT_NE(partly.tSaveIOBuffer(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("b.dat")));

    // A missing file leaves its buffer as it was and fails the load.
    const std::vector<unsigned char> before = a;
    EXPECT_NE(partly.tLoadIOBuffer(), 0);
    EXPECT_EQ(a, before);
    partly.ClrIOBuffer();
    EXPECT_EQ(partly.IOBufferCount(), 0);

    QString name = dir.filePath("a.dat");
    unsigned char* buffers[] = {a.data()};
    int sizes[] = {2};
    EXPECT_EQ(HDRMainWindowServices::MT_SaveDataBuffer(1, &name, buffers, sizes, sizes, nullptr), RV_ERR_NOBUFFER);
    EXPECT_EQ(HDRMainWindowServices::MT_LoadDataBuffer(0, &name, buffers, sizes, sizes, sizes), 0);

    EXPECT_STREQ(Helper::CExceptionIOFailure().what(), "System error: Failure during IO process detected.");
}
