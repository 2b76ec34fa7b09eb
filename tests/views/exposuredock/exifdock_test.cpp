// The EXIF dock: which sections a metadata record shows and how high they
// are, folding, file texts shown literally, the copy it keeps of the record,
// the docked and floating widths and the GPS position it opens.
#include "model/exposure.h"
#include "model/exposureseries.h"
#include "views/hdrexifdockwidget.h"
#include "views/hdrexposuredockhost.h"
#include "widgets/hdrcollapsible.h"
#include "widgets/hdrdialogservice.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrlQuery>

#include <FreeImage.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Rows are numbered from zero, so table(12) ends with Tag11 and table(0) is a table without rows.
// The heights expected below are computed from these row counts.
QString table(int rows)
{
    QString t = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">");
    for (int r = 0; r < rows; ++r)
        t += QStringLiteral("<TR><TD>Tag%1</TD><TD>v</TD><TD>d</TD></TR>").arg(r);
    return t + QStringLiteral("</table>");
}

// An exposure whose metadata is already read: categories 1 (12 rows),
// 2 (3 rows) and 3 (GPS, 2 rows).
std::unique_ptr<CExposure> exposureWithRecord()
{
    auto e = std::make_unique<CExposure>();
    e->m_sFileName = QStringLiteral("a.jpg");
    e->m_bExifLoaded = true;
    const int rows[] = {0, 12, 3, 2};
    const char* headers[] = {"Comments", "Exif - main info", "Exif - advanced info", "Exif GPS"};
    for (unsigned int k = 0; k < 4; ++k)
    {
        // The first index selects headers (0) or tables (1), the key is the category number; both
        // need an entry under the same key. Category 0 gets a header but no rows.
        e->m_mapExif[0][k] = QLatin1String(headers[k]);
        e->m_mapExif[1][k] = table(rows[k]);
    }
    return e;
}

// A main window, because a dock can be docked only in one. The series stays null until a test sets
// it, and the window does not own it.
class ExifFakeHost : public QMainWindow, public IExposureDockHost
{
public:
    CExposureSeries* ExposureDockSeries() const override { return series; }
    CExposureSeries* series = nullptr;
};
}  // namespace

TEST(ExifDock, SectionsAndHeights)
{
    HDRExifDockwidget dock(QStringLiteral("Exif-Informationen"), nullptr);
    auto e = exposureWithRecord();
    dock.UpdateExif(e.get());
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Exif-Informationen: a.jpg"));
    // Categories 1..3 shown (sections 0..2), the others hidden; 0 never.
    for (int i = 0; i < HDRExifDockwidget::kSections; ++i)
        EXPECT_EQ(dock.Section(i)->isHidden(), i > 2) << i;
    EXPECT_EQ(dock.Section(0)->GetHeader(), QStringLiteral("Exif - main info"));
    // Open: (rows + 1) x 15 + 50; closed (GPS by default): 50.
    EXPECT_EQ(dock.Section(0)->height(), 245);
    EXPECT_EQ(dock.Section(1)->height(), 110);
    EXPECT_EQ(dock.Section(2)->height(), 50);
    EXPECT_EQ(dock.Section(0)->width(), HDRExifDockwidget::kSectionWidth);
    // Three visible sections and a further 50 pixels make 455; the hidden sections must add
    // nothing.
    EXPECT_EQ(dock.ContentWidget()->height(), 245 + 110 + 50 + 50);

    // Folding resizes at once.
    dock.Section(0)->Collapse(false);
    // Collapse(false) closes the open section: 245 falls to 50 and the content from 455 to 260,
    // without another UpdateExif.
    EXPECT_EQ(dock.Section(0)->height(), 50);
    EXPECT_EQ(dock.ContentWidget()->height(), 50 + 110 + 50 + 50);
    dock.ShowDefaultCategories();
    EXPECT_TRUE(dock.Section(0)->IsOpened());
    EXPECT_FALSE(dock.Section(2)->IsOpened());
}

TEST(ExifDock, KeepsACopyNotTheExposure)
{
    HDRExifDockwidget dock(QStringLiteral("Exif"), nullptr);
    auto e = exposureWithRecord();
    dock.UpdateExif(e.get());
    // The record goes away before the dock is used again, so the folding and the texts below can
    // come only from what UpdateExif copied.
    e.reset();
    // Sized from the copy; reading the deleted exposure would be caught here.
    dock.Section(1)->Collapse(false);
    EXPECT_EQ(dock.Section(1)->height(), 50);
    EXPECT_EQ(dock.Section(0)->height(), 245);
    EXPECT_TRUE(dock.TextBrowser(0)->toPlainText().contains(QStringLiteral("Tag11")));
}

TEST(ExifDock, FileTextsShowLiterally)
{
    // A tag read from a file whose value carries markup and a table row.
    FIBITMAP* bitmap = FreeImage_Allocate(4, 4, 24);
    ASSERT_NE(bitmap, nullptr);
    const QByteArray value = "<b>Jane</b><tr><td>x</td></tr>";
    FITAG* tag = FreeImage_CreateTag();
    FreeImage_SetTagKey(tag, "Artist");
    FreeImage_SetTagType(tag, FIDT_ASCII);
    // Count and length include the terminating zero byte. Type, count and length must be set
    // before the value, because FreeImage checks them against each other and copies as many bytes
    // as the length says.
    FreeImage_SetTagCount(tag, (DWORD)value.size() + 1);
    FreeImage_SetTagLength(tag, (DWORD)value.size() + 1);
    FreeImage_SetTagValue(tag, value.constData());
    FreeImage_SetMetadata(FIMD_EXIF_MAIN, bitmap, "Artist", tag);
    // FreeImage_SetMetadata stores a clone, so the tag made here still has to be deleted.
    FreeImage_DeleteTag(tag);

    CExposure e;
    e.m_sFileName = QStringLiteral("b.jpg");
    e.ParseMetadata(bitmap, "Exif - main info", FIMD_EXIF_MAIN);
    e.m_bExifLoaded = true;
    // The bitmap and its tags are gone before the dock is filled, so the texts must already be in
    // the exposure.
    FreeImage_Unload(bitmap);

    HDRExifDockwidget dock(QStringLiteral("Exif"), nullptr);
    dock.UpdateExif(&e);
    // Read as markup, the b and tr elements would vanish from the plain text; the whole value has
    // to come back character for character.
    EXPECT_TRUE(dock.TextBrowser(0)->toPlainText().contains(QLatin1String(value)))
        << dock.TextBrowser(0)->toPlainText().toStdString();
    // The planted row counts for nothing: one tag, one row.
    EXPECT_EQ(dock.Section(0)->height(), 2 * 15 + 50);
}

TEST(ExifDock, DockedAndFloatingWidths)
{
    ExifFakeHost window;
    auto* dock = new HDRExifDockwidget(QStringLiteral("Exif"), &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    auto e = exposureWithRecord();
    dock->UpdateExif(e.get());
    window.show();
    EXPECT_EQ(dock->width(), HDRExifDockwidget::kMinimumSize);
    // The GPS section has rows, but the host has no series here and so no position to open.
    EXPECT_TRUE(dock->GpsButton()->isHidden());
    dock->hide();
    dock->setFloating(true);
    dock->show();
    EXPECT_EQ(dock->minimumWidth(), HDRExifDockwidget::kMinimumSize);
    EXPECT_EQ(dock->maximumWidth(), HDRExifDockwidget::kSectionWidth + 20 + 20);
}

TEST(ExifDock, GpsOpensTheMastersPositionOnly)
{
    ExifFakeHost window;
    auto* dock = new HDRExifDockwidget(QStringLiteral("Exif"), &window);
    CExposureSeries series;
    auto* master = new CExposure();
    series.m_vExposures.push_back(master);
    series.m_pMaster = master;
    // The position comes from the master of the host's series; UpdateExif is not called in this
    // test.
    window.series = &series;
    QList<QUrl> opened;
    // Takes the place of opening a browser. The lambda holds references to locals of this test, so
    // it has to be removed again before they go.
    HDRDialogService::SetUrlAnswerer([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // Degrees, minutes and seconds become decimal degrees: 48 + 8/60 + 15/3600 = 48.1375. S and W
    // turn the sign, as 151:12 W gives -151.2. The last case has valid numbers but a reference
    // that is not a plain letter, and opens nothing.
    struct Case
    {
        const char *latRef, *lat, *lonRef, *lon;
        bool opens;
        double latitude, longitude;
    } cases[] = {
        {"N", "48:8:15.00", "E", "11:34:30.00", true, 48.1375, 11.575},
        {"S", "33:52:0.00", "W", "151:12:0.00", true, -33.866667, -151.2},
        {"", "", "", "", false, 0, 0},
        {"N", "48:8:15.00", "E\"&x=", "11:34:30.00", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lat);
        opened.clear();
        master->m_sGPSLatitudeRef = QLatin1String(c.latRef);
        master->m_sGPSLatitude = QLatin1String(c.lat);
        master->m_sGPSLongitudeRef = QLatin1String(c.lonRef);
        master->m_sGPSLongitude = QLatin1String(c.lon);
        dock->gpsButtonClicked();
        ASSERT_EQ(opened.size(), c.opens ? 1 : 0);
        if (!c.opens)
            continue;
        const QUrlQuery q(opened[0]);
        EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
        EXPECT_NEAR(q.queryItemValue(QStringLiteral("mlat")).toDouble(), c.latitude, 1e-5);
        EXPECT_NEAR(q.queryItemValue(QStringLiteral("mlon")).toDouble(), c.longitude, 1e-5);
    }
    HDRDialogService::SetUrlAnswerer(nullptr);
    series.m_pMaster = nullptr;
}
