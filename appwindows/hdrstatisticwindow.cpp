/*
 * Shows a statistics report as HTML in a fixed-size browser above an exit button. The constructor
 * builds the empty window, and showEvent fetches the text from the statistics object, which the
 * window uses but does not own.
 */
#include "appwindows/hdrstatisticwindow.h"

#include "services/hdrstatistic.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HDRStatisticWindow::HDRStatisticWindow(QWidget* parent, HDRStatistic* statistic)
    : HDRInfoDialog(parent), m_pStatistic(statistic)
{
    setWindowTitle(tr("Statistic Window Title"));

    QVBoxLayout* column = new QVBoxLayout();
    m_pMainLayout->addLayout(column);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_pTextBrowser = new QTextBrowser(this);
    column->addWidget(m_pTextBrowser);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setFixedSize(600, 600);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    // QTextBrowser passes web links to the system's browser itself, so no click handler is
    // connected here.
    m_pTextBrowser->setOpenExternalLinks(true);

    QHBoxLayout* buttons = new QHBoxLayout();
    column->addLayout(buttons);
    m_pExitButton = new QPushButton(tr("Statistic Exit"), this);
    buttons->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pExitButton->setFixedSize(106, 34);
    m_pExitButton->setToolTip(QStringLiteral("<H3><p>") + tr("tooltip StatistikWindow verlassen") +
                              QStringLiteral("</p></H3><p></p>"));
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRStatisticWindow::exitClicked);
}

HDRStatisticWindow::~HDRStatisticWindow() = default;

void HDRStatisticWindow::showEvent(QShowEvent* event)
{
    // The report of this moment.
    if (m_pStatistic)
        m_pTextBrowser->setHtml(m_pStatistic->CreateText());
    QDialog::showEvent(event);
}

void HDRStatisticWindow::done(int result)
{
    QDialog::done(result);
}

void HDRStatisticWindow::exitClicked()
{
    close();
}
