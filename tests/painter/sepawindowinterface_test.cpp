// The selective painter's window interface: picture access, exceptions and
// the brush stamp.
#include "painter/sepawindowinterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sepawindow_test
{
// Stands in for the main window with two buffers that share one size. The size is reported even
// when the requested buffer is null, so the code under test has to judge pointer and size
// together.
class Host : public ISePa_ImageHost
{
public:
    unsigned short* pp = nullptr;
    unsigned short* hdr = nullptr;
    int width = 0, height = 0;
    unsigned short* GetActualPPBuffer(int* w, int* h) override
    {
        *w = width;
        *h = height;
        return pp;
    }
    unsigned short* GetActualHDRBuffer(int* w, int* h) override
    {
        *w = width;
        *h = height;
        return hdr;
    }
};
}  // namespace sepawindow_test
using namespace sepawindow_test;

TEST(SePaWindowInterface, PicturesOfTheMainWindow)
{
    Host host;
    std::vector<unsigned short> pixels(6 * 4 * 3, 1);
    host.width = 6;
    host.height = 4;
    host.hdr = pixels.data();
    // No post-processed result: an invalid metric.
    const Helper::SImageMetric none = SePa_SourceImageOf(&host);
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(nullptr, none.m_pBuffer);
    // The host reported 6 x 4, yet the size of an invalid metric must be 0 x 0.
    EXPECT_EQ(Helper::CSize(0, 0), none.m_Size);
    EXPECT_FALSE(SePa_SourceImageOf(nullptr).IsValid());
    const Helper::SImageMetric hdr = SePa_HDRImageOf(&host);
    EXPECT_TRUE(hdr.IsValid());
    EXPECT_EQ(pixels.data(), hdr.m_pBuffer);
    EXPECT_EQ(Helper::CSize(6, 4), hdr.m_Size);
    host.pp = pixels.data();
    // A buffer alone is not enough: with a height of 0 the metric is invalid.
    host.height = 0;
    EXPECT_FALSE(SePa_SourceImageOf(&host).IsValid());
    // The two flags can be combined, and together they fill the two lowest bits.
    EXPECT_EQ(3u, (quint32)(uiUPDATE_IMAGE | uiUPDATE_RADAR));
}

TEST(SePaWindowInterface, ExceptionsAndBrushStamp)
{
    EXPECT_EQ(std::string("System error: Invalid parameter detected."), Helper::CExceptionInvalidParameter().what());
    EXPECT_EQ(std::string("System error: Masks are not available."), CSePa_ExceptionMasksNotAvailable().what());
    EXPECT_EQ(std::string("System error: Images are not available."), CSePa_ExceptionImagesNotAvailable().what());

    SSePa_Brush brush;
    EXPECT_FALSE(brush.IsValid());
    EXPECT_EQ(QPoint(-1, -1), brush.PntImage);
    const QImage preview(1024, 1024, QImage::Format_ARGB32);
    brush.Set(QPoint(10, 20), QPoint(300, 400), 64, 64.0f / 1024.0f, preview);
    EXPECT_TRUE(brush.IsValid());
    struct Case
    {
        QPoint view, image;
        int size;
        float rel;
        bool withPreview;
    };
    // Every row breaks one condition only: view position, image position, size, relative size or
    // preview.
    const Case invalid[] = {{QPoint(-1, 0), QPoint(0, 0), 8, 0.1f, true},
                            {QPoint(0, 0), QPoint(0, -3), 8, 0.1f, true},
                            {QPoint(0, 0), QPoint(0, 0), 0, 0.1f, true},
                            {QPoint(0, 0), QPoint(0, 0), 8, 0.0f, true},
                            {QPoint(0, 0), QPoint(0, 0), 8, 0.1f, false}};
    for (const Case& c : invalid)
    {
        // The same brush is reused, so the first row also shows that a valid brush turns invalid
        // when it is set with bad values.
        brush.Set(c.view, c.image, c.size, c.rel, c.withPreview ? preview : QImage());
        EXPECT_FALSE(brush.IsValid());
    }
    // The lower edge of the valid range: position 0 and size 1 are accepted.
    brush.Set(QPoint(0, 0), QPoint(0, 0), 1, 0.001f, preview);
    EXPECT_TRUE(brush.IsValid());
    brush.Reset();
    EXPECT_FALSE(brush.IsValid());
    // Reset also lets go of the preview image.
    EXPECT_TRUE(brush.Image.isNull());
}
