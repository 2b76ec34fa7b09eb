/*
 * Shows HTML help text in a dock and sizes the dock by where it is attached. UpdateText feeds the
 * browser, while two flags steer the geometry: title-screen mode centres the page and hides the
 * scroll bars, and fixed size sets width and height limits. Both meet in applyShowState, which
 * runs from showEvent and when EnableFixedSize switches on. Resizes go through resizeEvent, which
 * fits content widget and browser to the dock and centres the page again in title-screen mode.
 */
#include "mainwindow/hdrinfodock.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

HDRInfoDockWidget* g_pInfoDockWidget = nullptr;

HDRInfoDockWidget::HDRInfoDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    m_pTextBrowser = new QTextBrowser(this);
    m_pContentLayout->addWidget(m_pTextBrowser, 0);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setOpenExternalLinks(true);
    // With NoContextMenu the browser opens no menu of its own; a right click is passed on to the
    // parent widget.
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    // The browser lays its document out lazily, so the extent can still
    // change after a show or resize: the start page follows it to the middle.
    for (QScrollBar* bar : {m_pTextBrowser->verticalScrollBar(), m_pTextBrowser->horizontalScrollBar()})
        connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
            if (m_bIsTitleScreen)
                bar->setValue(static_cast<int>(maximum * 0.5));
        });
}

HDRInfoDockWidget::~HDRInfoDockWidget()
{
    // Destroying another dock of this class must not clear the pointer while the information dock
    // still lives.
    if (g_pInfoDockWidget == this)
        g_pInfoDockWidget = nullptr;
}

QSize HDRInfoDockWidget::sizeHint() const
{
    return QSize(1, 1);
}

void HDRInfoDockWidget::GetInfoText(QString& text)
{
    Q_UNUSED(text);
}

void HDRInfoDockWidget::UpdateText(const QString& text)
{
    m_sText = text;
    m_pTextBrowser->setHtml(text);
}

void HDRInfoDockWidget::SetIsTitleScreen(bool titleScreen)
{
    m_bIsTitleScreen = titleScreen;
}

void HDRInfoDockWidget::EnableFixedSize(bool on)
{
    // Set first, because applyShowState reads the flag and would return without setting limits.
    m_bFixedSize = on;
    if (on)
    {
        applyShowState();
        return;
    }
    setMinimumWidth(1);
    setMaximumWidth(kNoLimit);
    setMinimumHeight(1);
    setMaximumHeight(kNoLimit);
}

void HDRInfoDockWidget::centreAndHideScrollBars()
{
    // The start page sits in the middle of its extent and never shows a
    // scroll bar, neither the browser's nor the surrounding area's.
    for (QAbstractScrollArea* area : {static_cast<QAbstractScrollArea*>(m_pTextBrowser),
                                      static_cast<QAbstractScrollArea*>(m_pScrollArea)})
    {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QScrollBar* v = m_pTextBrowser->verticalScrollBar();
    QScrollBar* h = m_pTextBrowser->horizontalScrollBar();
    v->setValue(static_cast<int>(v->maximum() * 0.5));
    h->setValue(static_cast<int>(h->maximum() * 0.5));
    v->hide();
    h->hide();
}

void HDRInfoDockWidget::applyShowState()
{
    if (m_bIsTitleScreen)
        centreAndHideScrollBars();
    // When called from showEvent, isVisible() is already true, so limits held back while the dock
    // was hidden are set then.
    if (!m_bFixedSize || !isVisible())
        return;
    if (isFloating())
    {
        setMinimumWidth(kSideWidth);
        setMaximumWidth(kNoLimit);
        setMinimumHeight(kMinHeight);
        setMaximumHeight(kNoLimit);
        return;
    }
    // A parent that is no QMainWindow gives NoDockWidgetArea, which ends in the side layout below.
    const auto* window = qobject_cast<QMainWindow*>(parentWidget());
    const Qt::DockWidgetArea area = window ? window->dockWidgetArea(this) : Qt::NoDockWidgetArea;
    if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea)
    {
        // Both width limits are written again because an earlier stay at the side left minimum and
        // maximum at 312; the side branch lifts the height fixed here in the same way.
        setMinimumWidth(1);
        setMaximumWidth(kNoLimit);
        setFixedHeight(kBottomHeight);
    }
    else
    {
        setFixedWidth(kSideWidth);
        setMinimumHeight(kMinHeight);
        setMaximumHeight(kNoLimit);
    }
}

void HDRInfoDockWidget::showEvent(QShowEvent* event)
{
    applyShowState();
    HDRDockWidget::showEvent(event);
}

void HDRInfoDockWidget::resizeEvent(QResizeEvent* event)
{
    // For a 312 x 500 dock, title-screen mode gives a content widget of 302 x 490 and a browser of
    // 302 x 492; normal mode gives 302 x 470 and 292 x 470, the 10 pixels being the two side
    // margins. The dock may shrink to 1 pixel, so qMax keeps the differences from going negative.
    const int w = event->size().width();
    const int h = event->size().height();
    // The browser fills its content widget exactly (beside a 5-pixel side
    // margin in normal mode), so none of its frame is cut off.
    if (m_bIsTitleScreen)
    {
        m_pContentLayout->setContentsMargins(0, 0, 0, 0);
        m_pScrollArea->setAlignment(Qt::AlignCenter);
        m_pContentWidget->setFixedSize(qMax(0, w - 10), qMax(0, h - 10));
        m_pTextBrowser->setFixedSize(m_pContentWidget->width(), m_pContentWidget->height() + 2);
        centreAndHideScrollBars();
    }
    else
    {
        m_pContentLayout->setContentsMargins(5, 0, 5, 0);
        m_pContentWidget->setFixedSize(qMax(0, w - 10), qMax(0, h - 30));
        m_pTextBrowser->setFixedSize(qMax(0, m_pContentWidget->width() - 10), m_pContentWidget->height());
    }
    HDRDockWidget::resizeEvent(event);
}

void HDRInfoDockWidget::paintEvent(QPaintEvent* event)
{
    HDRDockWidget::paintEvent(event);
}

void HDRInfoDockWidget::closeEvent(QCloseEvent* event)
{
    emit closeClicked();
    HDRDockWidget::closeEvent(event);
}
