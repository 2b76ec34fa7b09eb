// The post-processing dock's export buttons: when another application handed
// the images over, its button finishes the work and sends the result back
// through the host. At most one of the three is shown.
#include "operators/hdrpostprocessingdockwidget.h"

#include "operators/hdroperatordockshost.h"

#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

// Creates the three buttons inside their own area and leaves them hidden until
// SetExportAreaByImportApplication() gets a matching name.
QWidget* HDRPostProcessingDockWidget::InitializeExportArea()
{
    // A column of its own, so that the hidden buttons take no room.
    auto* area = new QWidget(ContentWidget());
    area->setObjectName(QStringLiteral("m_pExportArea"));
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    ContentLayout()->addWidget(area);

    // Pairs each button with the member that receives it and the slot it triggers. The slot is a
    // member function pointer, so connect() checks it at compile time and one loop can wire all
    // the buttons.
    struct SButton
    {
        QPushButton** member;
        const char* objectName;
        QString text;
        QString tip;
        void (HDRPostProcessingDockWidget::*slot)();
    };
    const SButton buttons[] = {
        {&m_pExportLRButton, "export_lr_button", tr("Export -> Lightroom"), tr("tooltip Abschließen and Export to LR"),
         &HDRPostProcessingDockWidget::exportLRButtonClicked},
        {&m_pExportPSButton, "export_ps_button", tr("Export -> Photoshop"),
         tr("tooltip Abschließen and Export to Photoshop"), &HDRPostProcessingDockWidget::exportPSButtonClicked},
        {&m_pExportPSEButton, "export_pse_button", tr("Export -> Photoshop Elements"),
         tr("tooltip Abschließen and Export to Photoshop Elements"),
         &HDRPostProcessingDockWidget::exportPSEButtonClicked},
    };
    for (const SButton& b : buttons)
    {
        auto* button = new QPushButton(area);
        button->setObjectName(QLatin1String(b.objectName));
        layout->addWidget(button);
        button->setIcon(QIcon::fromTheme(QStringLiteral("sendResultImageTo"), QIcon()));
        button->setText(QStringLiteral("  ") + b.text);
        button->setToolTip(QStringLiteral("<H3><p>") + b.tip + QStringLiteral("</p></H3><p></p>"));
        button->setFlat(true);
        button->setFixedHeight(46);
        connect(button, &QPushButton::clicked, this, b.slot);
        *b.member = button;
    }
    // A null name matches no application, so the area starts hidden. This must follow the loop,
    // because the call dereferences all three button members.
    SetExportAreaByImportApplication(QString());
    return area;
}

// The names are compared whole and with case: "Photoshop Elements" does not show the Photoshop
// button as well, and "lightroom" shows none.
void HDRPostProcessingDockWidget::SetExportAreaByImportApplication(const QString& name)
{
    m_pExportLRButton->setVisible(name == QLatin1String("Lightroom"));
    m_pExportPSButton->setVisible(name == QLatin1String("Photoshop"));
    m_pExportPSEButton->setVisible(name == QLatin1String("Photoshop Elements"));
    // The area is not kept in a member but found as the button's parent, so all three buttons must
    // stay direct children of it.
    QWidget* area = m_pExportLRButton->parentWidget();
    // isVisibleTo(area) tells whether a button would show if the area did. Plain isVisible() is
    // false for every button inside a hidden area, so an area hidden once would never come back.
    area->setVisible(m_pExportLRButton->isVisibleTo(area) || m_pExportPSButton->isVisibleTo(area) ||
                     m_pExportPSEButton->isVisibleTo(area));
}

// The three export slots make the same call. It passes no application name, so the choice of
// target is not made here.
void HDRPostProcessingDockWidget::exportLRButtonClicked()
{
    HDROperatorDocksHost::Get()->DocksSendToImportApplication();
}

void HDRPostProcessingDockWidget::exportPSButtonClicked()
{
    HDROperatorDocksHost::Get()->DocksSendToImportApplication();
}

void HDRPostProcessingDockWidget::exportPSEButtonClicked()
{
    HDROperatorDocksHost::Get()->DocksSendToImportApplication();
}
