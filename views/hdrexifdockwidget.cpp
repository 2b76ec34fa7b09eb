// The EXIF dock; see hdrexifdockwidget.h.
#include "views/hdrexifdockwidget.h"

#include "views/hdrexposuredockhost.h"
#include "widgets/hdrcollapsible.h"
#include "widgets/hdrdialogservice.h"

#include "model/exposure.h"
#include "model/exposureseries.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace
{
// Height of a closed section and the extra of an open one; pixels per table row.
constexpr int kClosedHeight = 50;
// An open section adds one spare row to its table and the closed height for its header: with 10
// rows resizeContent() gets (10 + 1) x 15 + 50 = 215 pixels.
constexpr int kRowHeight = 15;

// The web map that shows a GPS position (decimal degrees).
QUrl mapUrl(double latitude, double longitude)
{
    QUrl url(QStringLiteral("https://www.openstreetmap.org/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mlat"), QString::number(latitude, 'f', 6));
    query.addQueryItem(QStringLiteral("mlon"), QString::number(longitude, 'f', 6));
    // The query places the marker, the fragment centres the map at zoom 15. Both write the numbers
    // with a decimal point whatever the user's locale, and with 'f' and six decimals never as an
    // exponent, so 48.137425 stays "48.137425" in both.
    url.setQuery(query);
    url.setFragment(QStringLiteral("map=15/%1/%2").arg(latitude, 0, 'f', 6).arg(longitude, 0, 'f', 6));
    return url;
}

// A position text of the exposure ("N48.13742500": reference letter, then
// decimal degrees) as signed degrees; false unless it is exactly that.
bool signedDegrees(QString text, double* degrees)
{
    // Traced: "S33.5" loses its letter and gives -33.5, "n10" gives 10, and "33.5" without a
    // letter counts as positive. Another leading letter fails at once and leaves *degrees
    // untouched.
    text = text.trimmed();
    double sign = 1.0;
    if (!text.isEmpty() && text[0].isLetter())
    {
        const QChar reference = text[0].toUpper();
        if (reference == QLatin1Char('S') || reference == QLatin1Char('W'))
            sign = -1.0;
        else if (reference != QLatin1Char('N') && reference != QLatin1Char('E'))
            return false;
        text.remove(0, 1);
    }
    bool ok = false;
    *degrees = sign * text.toDouble(&ok);
    return ok;
}
}  // namespace

HDRExifDockwidget::HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setMinimumSize(kMinimumSize, kMinimumSize);
    // This is Qt's own upper limit for widget sizes, so no maximum applies until resizeContent()
    // or showEvent() sets a narrower width.
    setMaximumSize(16777215, 16777215);
    // The tables are wider than the dock: they scroll sideways.
    ScrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QVBoxLayout* layout = ContentLayout();
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (int i = 0; i < kSections; ++i)
    {
        auto* section = new HDRCollapsible(ContentWidget());
        section->setStyleSheet(QStringLiteral("padding-top: 0px;"));
        // Headers come from the file (the camera maker): never rich text.
        for (QLabel* label : section->Header()->findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        layout->addWidget(section);
        auto* browser = new QTextBrowser(section);
        browser->setStyleSheet(QStringLiteral("padding-top: 6px;"));
        // A click on a link inside the metadata tables must not make the browser load another
        // document in place of the table.
        browser->setOpenLinks(false);
        section->AddWidget(browser, true, true);
        // True opens a section here, so the first two start open. The signal is connected only
        // afterwards, because resizeContent() walks the section array, which is still being
        // filled.
        section->Collapse(i < 2);
        connect(section, &HDRCollapsible::collapse, this, &HDRExifDockwidget::resizeContent);
        m_apSections[i] = section;
        m_apBrowsers[i] = browser;
    }

    auto* gap = new QLabel(ContentWidget());
    gap->setFixedHeight(10);
    layout->addWidget(gap);
    m_pGpsButton = new QPushButton(tr("GPS auf Google Maps öffnen"), ContentWidget());
    m_pGpsButton->setToolTip(QStringLiteral("<H3><p>") + tr("tooltip GPS auf Google Maps öffnen") +
                             QStringLiteral("</p></H3><p></p>"));
    m_pGpsButton->setFixedHeight(30);
    connect(m_pGpsButton, &QPushButton::clicked, this, &HDRExifDockwidget::gpsButtonClicked);
    layout->addWidget(m_pGpsButton);

    ShowDefaultCategories();
}

HDRExifDockwidget::~HDRExifDockwidget() = default;

void HDRExifDockwidget::ShowDefaultCategories()
{
    for (int i = 0; i < kSections; ++i)
    {
        // With the signal blocked resizeContent() does not run for each section. The heights
        // therefore follow at its next run, from UpdateExif() or showEvent().
        const QSignalBlocker block(m_apSections[i]);
        m_apSections[i]->Collapse(i < 2);
    }
}

void HDRExifDockwidget::UpdateExif(CExposure* exposure)
{
    if (!exposure)
        return;
    setWindowTitle(m_sTitle + QStringLiteral(": ") + exposure->m_sFileName);
    // maps[0] holds the headers and maps[1] the HTML tables, both keyed by category. The members
    // take copies, so resizeContent() can count rows later without touching the exposure.
    const CExposure::ExifMaps& maps = *exposure->GetExif();
    m_mapHeaders = maps[0];
    m_mapTables = maps[1];
    m_bHasRecord = true;
    m_pShownExposure = exposure;
    for (int k = 1; k <= kSections; ++k)
    {
        // Categories count from 1, sections from 0: category 3 goes to section 2.
        HDRCollapsible* section = m_apSections[k - 1];
        const auto header = m_mapHeaders.constFind((unsigned int)k);
        if (header == m_mapHeaders.constEnd())
        {
            section->hide();
            continue;
        }
        section->SetHeader(*header);
        // A category with a header but no table yields an empty string, which clears what the
        // previous exposure left in the browser.
        m_apBrowsers[k - 1]->setHtml(m_mapTables.value((unsigned int)k));
        section->show();
    }
    resizeContent();
}

void HDRExifDockwidget::resizeContent()
{
    // Without a record there are no tables to count, so early calls from showEvent() or a fold
    // leave the sizes alone.
    if (!m_bHasRecord)
        return;
    static const QRegularExpression row(QStringLiteral("<tr>"), QRegularExpression::CaseInsensitiveOption);
    int sum = 0;
    for (int i = 0; i < kSections; ++i)
    {
        HDRCollapsible* section = m_apSections[i];
        // isVisibleTo() ignores whether the dock itself is on screen. Sizes can thus be computed
        // while it is still hidden; isVisible() would skip every section then.
        if (!section->isVisibleTo(this))
            continue;
        int height = kClosedHeight;
        if (section->IsOpened())
        {
            // Only the bare tag "<tr>" counts, in either case; a row tag with attributes would be
            // missed. The table HTML and this pattern must stay in step.
            const int rows = (int)m_mapTables.value((unsigned int)(i + 1)).count(row);
            height = (rows + 1) * kRowHeight + kClosedHeight;
        }
        section->setFixedHeight(height);
        section->setFixedWidth(kSectionWidth);
        sum += height;
    }
    const int width = m_apSections[0]->width() + 20;
    // Open and closed sections of 125 and 50 pixels give a content height of 175 + 50 = 225. A
    // section 580 wide gives a content width of 600 and a dock maximum of 620.
    ContentWidget()->setFixedSize(width, sum + 50);
    setMaximumWidth(width + 20);
}

void HDRExifDockwidget::closeEvent(QCloseEvent* e)
{
    // The signal goes out before the base class handles the event, so listeners hear of the
    // request whether or not the close is accepted.
    Q_EMIT closeClicked();
    HDRDockWidget::closeEvent(e);
}

void HDRExifDockwidget::showEvent(QShowEvent* e)
{
    m_pGpsButton->hide();
    HDRDockWidget::showEvent(e);
    // This must run before the width is set below, because it raises the dock's maximum width and
    // would undo the fixed width of the docked state.
    resizeContent();
    if (!isVisible())
        return;
    if (isFloating())
    {
        setMinimumWidth(kMinimumSize);
        setMaximumWidth(ContentWidget()->width() + 20);
    }
    else
        setFixedWidth(kMinimumSize);
}

void HDRExifDockwidget::gpsButtonClicked()
{
    // The parent is looked up at each click; without a host, a series or a master the click does
    // nothing. The position is that of the series' master, not of ShownExposure().
    auto* host = dynamic_cast<IExposureDockHost*>(parentWidget());
    CExposureSeries* series = host ? host->ExposureDockSeries() : nullptr;
    if (!series || !series->m_pMaster)
        return;
    double latitude = 0.0, longitude = 0.0;
    // Only a position made of two numbers in range reaches the browser.
    if (!signedDegrees(series->m_pMaster->GetGPSNSvalue(), &latitude) ||
        !signedDegrees(series->m_pMaster->GetGPSWEvalue(), &longitude) || latitude < -90.0 || latitude > 90.0 ||
        longitude < -180.0 || longitude > 180.0)
        return;
    HDRDialogService::OpenUrl(mapUrl(latitude, longitude));
}
