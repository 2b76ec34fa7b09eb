/*
 * Runs CImageLoader over real files in a temporary folder and checks its result lists together
 * with the SMessage signals that reach an HDRProgressThread. Each test creates the display and its
 * QSignalSpy before Load, because a spy records only what is emitted after its construction. Paths
 * go in through Enqueue, Load works through the whole queue, and the result for a path then stands
 * in m_vBitmaps at the index of its Enqueue call.
 */
#include "services/hdrprogressthread.h"
#include "model/imageloader.h"
#include "tests/support/harness.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace
{
// A spy holds one argument list per emission, so the first argument of each is the message itself,
// kept in the order of emission.
QList<SMessage> messagesOf(const QSignalSpy& spy)
{
    QList<SMessage> list;
    for (const QList<QVariant>& m : spy)
        list << m.first().value<SMessage>();
    return list;
}

QString writeText(const QTemporaryDir& dir, const QString& name)
{
    // The QFile destructor closes the file on return, so the text is on disk before a caller
    // passes the path on.
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write("kein Bild, nur Text\n");
    return f.fileName();
}
}  // namespace

TEST(ImageLoader, LoadsInWavesAndKeepsTheQueueOrder)
{
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 7; ++i)
    {
        // The first file is by far the largest, so it finishes last in its wave.
        const int w = i == 0 ? 1600 : 40 + i;
        // The sizes differ per file, so a bitmap's width tells which file it came from.
        const int h = i == 0 ? 1200 : 30 + i;
        const QString path = dir.filePath(QStringLiteral("bild%1.%2").arg(i).arg(i % 2 ? "png" : "jpg"));
        ASSERT_TRUE(hdrtest::writeImageFile(hdrtest::makeTexture(w, h, (uint32_t)i), path, 8));
        paths << path;
    }

    HDRProgressThread::SetWindowFactory(nullptr);
    HDRProgressThread display(1, 0);
    QSignalSpy spy(&display, &HDRProgressThread::sendMessage);
    CImageLoader loader;
    // Seven files with at most four threads give one wave of 4 and one of 3, which the message
    // checks below count on.
    loader.m_iMaxThreads = 4;
    for (const QString& p : paths)
        loader.Enqueue(p, true);
    EXPECT_TRUE(loader.HasNext());
    EXPECT_FALSE(loader.AllFinished());
    loader.Load();

    // Fatal checks, because the loop below indexes both lists up to 6.
    ASSERT_EQ(loader.m_vBitmaps.size(), 7);
    ASSERT_EQ(loader.m_vLuminances.size(), 7);
    EXPECT_TRUE(loader.m_vThreads.isEmpty());
    for (int i = 0; i < 7; ++i)
    {
        ASSERT_NE(loader.m_vBitmaps[i], nullptr);
        // Slot 0 must be 1600 wide although that file is slowest; slot 3 must be 43. Results
        // stored in order of completion would fail here.
        EXPECT_EQ(FreeImage_GetWidth(loader.m_vBitmaps[i]), unsigned(i == 0 ? 1600 : 40 + i));
        EXPECT_EQ(loader.m_vLuminances[i], -1.0f);
        // The bitmaps are freed here by the test, one FreeImage_Unload for each decoded entry.
        FreeImage_Unload(loader.m_vBitmaps[i]);
    }

    // Start message, a wave of 4 starts and 4 progress reports, then 3 and 3.
    const QList<SMessage> m = messagesOf(spy);
    ASSERT_EQ(m.size(), 1 + 4 + 4 + 3 + 3);
    EXPECT_EQ(m[0].sText, QStringLiteral("Ladevorgang"));
    int index = 1;
    int started = 0;
    // index walks through all messages after the start message, while started counts files over
    // both waves, so the second wave expects names from bild4.jpg on.
    for (const int wave : {4, 3})
    {
        for (int i = 0; i < wave; ++i, ++index, ++started)
        {
            EXPECT_EQ(m[index].sText, QStringLiteral("Lade Bild: bild%1.%2").arg(started).arg(started % 2 ? "png" : "jpg"));
            EXPECT_EQ(m[index].uiCategory, 1u);
        }
        for (int i = 0; i < wave; ++i, ++index)
        {
            EXPECT_TRUE(m[index].sText.isEmpty());
            // Reports inside a wave get just a lower bound; the exact value is checked on the last
            // one, 4/7 after the first wave and 7/7 after the second.
            EXPECT_GE(m[index].fProgress, 0.0f);
        }
        // A wave ends only when all its threads have finished.
        EXPECT_FLOAT_EQ(m[index - 1].fProgress, (float)started / 7.0f);
    }
}

TEST(ImageLoader, CheckingNonImagesAndNonAsciiNames)
{
    QTemporaryDir dir;
    const QString umlaut = dir.filePath(QString::fromUtf8("Belichtung_ä_日本.jpg"));
    ASSERT_TRUE(hdrtest::writeImageFile(hdrtest::makeTexture(64, 48, 1), umlaut, 8));
    const QString text = writeText(dir, QStringLiteral("notiz.jpg"));
    const QString missing = dir.filePath(QStringLiteral("fehlt.png"));

    HDRProgressThread::SetWindowFactory(nullptr);
    HDRProgressThread display(1, 0);
    QSignalSpy spy(&display, &HDRProgressThread::sendMessage);
    {
        CImageLoader loader;
        // With true the file is decoded, with false it is only checked. The queue holds a good and
        // a bad file for either way.
        loader.Enqueue(umlaut, true);
        loader.Enqueue(text, true);
        loader.Enqueue(umlaut, false);
        loader.Enqueue(missing, false);
        loader.Load();
        ASSERT_EQ(loader.m_vBitmaps.size(), 4);
        ASSERT_NE(loader.m_vBitmaps[0], nullptr);
        EXPECT_EQ(FreeImage_GetWidth(loader.m_vBitmaps[0]), 64u);
        FreeImage_Unload(loader.m_vBitmaps[0]);
        EXPECT_EQ(loader.m_vBitmaps[1], nullptr);
        // The marker stands for a readable file and is no bitmap, so it must not go to
        // FreeImage_Unload.
        EXPECT_EQ(loader.m_vBitmaps[2], CLOADTHREAD_READABLE_MARKER);  // checked, not decoded
        EXPECT_EQ(loader.m_vBitmaps[3], nullptr);
    }
    // Each refusal names the file and its reason: no picture, not found.
    QStringList refused;
    bool checked = false;
    for (const SMessage& m : messagesOf(spy))
    {
        // Type 2 marks the refusals; start, name and progress messages are passed over.
        if (m.uiType == 2)
        {
            refused << m.sText;
            EXPECT_EQ(m.uiCategory, 1u);
        }
        checked |= m.sText == QString::fromUtf8("Prüfe Datei: Belichtung_ä_日本.jpg");
    }
    refused.sort();  // the threads post in any order
    EXPECT_EQ(refused, (QStringList{QStringLiteral("fehlt.png: Die Datei wurde nicht gefunden."),
                                    QStringLiteral("notiz.jpg: Datei ist kein Bild")}));
    EXPECT_TRUE(checked);

    // An empty queue posts its start message and returns empty results.
    spy.clear();
    CImageLoader empty;
    EXPECT_TRUE(empty.AllFinished());
    EXPECT_FALSE(empty.HasNext());
    empty.Load();
    EXPECT_TRUE(empty.m_vBitmaps.isEmpty());
    // Exactly one message, so no progress report follows and nothing is divided by a queue length
    // of zero.
    ASSERT_EQ(spy.size(), 1);
}
