// HDRExifDockwidget: the dock that shows the metadata of one exposure (the
// master of the current series, or the exposure the user picked in the
// exposure dock) as eight foldable category sections, each holding the HTML
// table of tag, value and description that the exposure built from its file
// (CExposure::GetExif; the dock parses nothing itself).
//
// Sections 0..7 show the metadata categories 1..8 (FreeImage's metadata
// models: main, advanced, GPS, maker note, interoperability, IPTC, XMP, which
// the exposure never fills, and GeoTIFF); a category without a header is
// hidden. An open section is (rows + 1) x 15 + 50 pixels high, a closed one
// 50; every shown section is 580 wide. Docked the dock stays 312 wide;
// floating it can be widened to the tables.
//
// The dock keeps a copy of the metadata it shows, never the exposure, so an
// exposure deleted after the last UpdateExif leaves nothing dangling. Unlike
// the other docks it has a close button (closeClicked()).
#pragma once

#include "widgets/hdrdockwidget.h"

#include <QMap>
#include <QString>

class CExposure;
class HDRCollapsible;
class QPushButton;
class QTextBrowser;

class HDRExifDockwidget : public HDRDockWidget
{
    Q_OBJECT

public:
    static constexpr int kSections = 8;
    static constexpr int kSectionWidth = 580;
    static constexpr int kMinimumSize = 312;

    HDRExifDockwidget(const QString& title, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRExifDockwidget() override;

    void GetInfoText(QString& text) override { Q_UNUSED(text); }

    // Shows the exposure's metadata (loading it now if the exposure has not
    // yet); null keeps what is shown.
    void UpdateExif(CExposure* exposure);
    // Opens sections 0 and 1, closes the others, without their signals.
    void ShowDefaultCategories();
    // The exposure last passed to UpdateExif: an identity to compare with,
    // never read through.
    CExposure* ShownExposure() const { return m_pShownExposure; }

    HDRCollapsible* Section(int i) const { return (i >= 0 && i < kSections) ? m_apSections[i] : nullptr; }
    QTextBrowser* TextBrowser(int i) const { return (i >= 0 && i < kSections) ? m_apBrowsers[i] : nullptr; }
    QPushButton* GpsButton() const { return m_pGpsButton; }

public Q_SLOTS:
    void resizeContent();
    void gpsButtonClicked();

Q_SIGNALS:
    void closeClicked();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    HDRCollapsible* m_apSections[kSections] = {};
    QTextBrowser* m_apBrowsers[kSections] = {};
    QPushButton* m_pGpsButton = nullptr;
    // Copy of the shown exposure's metadata: headers and tables by category.
    bool m_bHasRecord = false;
    QMap<unsigned int, QString> m_mapHeaders;
    QMap<unsigned int, QString> m_mapTables;
    CExposure* m_pShownExposure = nullptr;
};
