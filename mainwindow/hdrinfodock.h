// HDRInfoDockWidget: the dock that shows context help as HTML in a read-only
// text browser. The main window holds two: the information dock
// "Informationen" (also g_pInfoDockWidget), which docks and dialogs fill with
// the help text of what the user works with, and the start-screen dock,
// which shows the start page in title-screen mode (content centred, no
// scroll bars) while no picture is loaded.
//
// Fixed size (EnableFixedSize): while on and visible, the dock is 312 pixels
// wide and at least 200 high at the left or right of the window, 193 high
// and any width at the top or bottom, and at least 312 x 200 when floating.
// Off, it takes any size from 1 pixel up.
//
// A window that shows its own help texts parks m_sText in m_sStoredText when
// it opens and gives it back through UpdateText(m_sStoredText) when it closes.
#pragma once

#include "widgets/hdrdockwidget.h"

#include <QString>

class QTextBrowser;

class HDRInfoDockWidget : public HDRDockWidget
{
    Q_OBJECT

public:
    static constexpr int kSideWidth = 312;     // at the side; minimum width floating
    static constexpr int kMinHeight = 200;     // minimum height at the side and floating
    static constexpr int kBottomHeight = 193;  // fixed height at the top or bottom
    static constexpr int kNoLimit = 16777215;  // QWIDGETSIZE_MAX

    HDRInfoDockWidget(const QString& title, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRInfoDockWidget() override;

    QSize sizeHint() const override;
    // The dock has no help text of its own: text stays as it is.
    void GetInfoText(QString& text) override;

    // Stores the text as the current text and shows it as HTML.
    void UpdateText(const QString& text);
    // Takes effect at the next show or resize.
    void SetIsTitleScreen(bool titleScreen);
    bool IsTitleScreen() const { return m_bIsTitleScreen; }
    // On applies the docking-dependent limits at once when the dock is
    // visible (else at its next show); off lifts every limit.
    void EnableFixedSize(bool on);
    bool IsFixedSize() const { return m_bFixedSize; }

    QTextBrowser* m_pTextBrowser = nullptr;
    QString m_sText;        // the text shown now
    QString m_sStoredText;  // a text parked by a window with its own help texts

Q_SIGNALS:
    // The close button was pressed (sent before the dock hides).
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyShowState();
    void centreAndHideScrollBars();

    bool m_bFixedSize = false;
    bool m_bIsTitleScreen = false;
};

// The main window's information dock; null while there is none.
extern HDRInfoDockWidget* g_pInfoDockWidget;
