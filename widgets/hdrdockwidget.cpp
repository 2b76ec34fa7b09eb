/*
 * Builds the frame the docks share, a fixed-width scroll area around a content widget with a
 * vertical layout, and switches the highlight. Highlighting collects the help text from the
 * subclass through GetInfoText and hands it to the current info host.
 */
#include "widgets/hdrdockwidget.h"

#include "widgets/hdrinfohost.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

HDRDockWidget::HDRDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : QDockWidget(title, parent, flags)
{
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setFixedWidth(kDockWidth);
    m_sTitle = title;

    m_pContentWidget = new QWidget();
    m_pContentWidget->setFixedWidth(kContentWidth);
    m_pScrollArea = new QScrollArea();
    m_pScrollArea->setWidget(m_pContentWidget);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    m_pScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    // The content fills the dock's height and scrolls once its controls
    // need more.
    m_pScrollArea->setWidgetResizable(true);
    m_pContentLayout = new QVBoxLayout(m_pContentWidget);
    setWidget(m_pScrollArea);

    // Only sets the title here. The highlighting branch calls GetInfoText, which is pure virtual
    // and has no subclass behind it yet while this constructor runs.
    SetHighlighted(false);
}

HDRDockWidget::~HDRDockWidget() = default;

void HDRDockWidget::SetHighlighted(bool highlighted)
{
    if (!highlighted)
    {
        setWindowTitle(m_sTitle);
        return;
    }
    setWindowTitle(QStringLiteral(">> ") + m_sTitle + QStringLiteral(" <<"));
    QString text;
    GetInfoText(text);
    HDRInfoHost::Get()->UpdateInfoText(text);
}
