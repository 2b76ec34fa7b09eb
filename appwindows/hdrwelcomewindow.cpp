/*
 * Displays an HTML text in a large browser together with a check box whose state is kept in an ini
 * file. The constructor stores the folder first, then builds the widgets and reads the state; from
 * then on each click on the box writes it back at once, so closing the window saves nothing. The
 * text member is the master copy, and changes to it are shown by setting the whole HTML again.
 */
#include "appwindows/hdrwelcomewindow.h"
#include "services/hdrsafefile.h"
#include "engine/core/RV_diagnostics.h"

#include "widgets/hdrdialogservice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <cstdio>

HDRWelcomeWindow::HDRWelcomeWindow(QString text, QString iniPath, bool showCheckBox, QWidget* parent)
    : HDRInfoDialog(parent), m_bShowCheckBox(showCheckBox), m_sText(std::move(text))
{
    setWindowTitle(tr("Willkommen"));
    // Has to come before ShowAlwaysFromSettings below, which builds the file name from this path.
    SetIniPath(std::move(iniPath));

    auto* layout = new QVBoxLayout;
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(layout);

    m_pTextBrowser = new HDRInfoTextBrowser(this);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setFixedSize(640, 670);
    m_pTextBrowser->setOpenLinks(false);
    connect(m_pTextBrowser, &QTextBrowser::anchorClicked, this,
            [](const QUrl& url) { HDRDialogService::OpenUrl(url); });
    m_pTextBrowser->setHtml(m_sText);
    layout->addWidget(m_pTextBrowser);

    auto* buttons = new QHBoxLayout;
    m_pShowAlwaysCheckBox = new QCheckBox(tr("Fenster immer anzeigen"), this);
    m_pShowAlwaysCheckBox->setToolTip(QStringLiteral("<H3><p>") + tr("tooltip Checkbox immer anzeigen") +
                                      QStringLiteral("</p></H3><p></p>"));
    // setChecked emits toggled but not clicked, so loading the state does not write it back to the
    // file.
    ShowAlwaysFromSettings();
    connect(m_pShowAlwaysCheckBox, &QCheckBox::clicked, this, &HDRWelcomeWindow::showAlwaysClicked);
    // A hidden box still holds its state, so Reset and the settings methods work without it being
    // visible.
    m_pShowAlwaysCheckBox->setVisible(m_bShowCheckBox);
    buttons->addWidget(m_pShowAlwaysCheckBox);
    m_pCloseButton = new QPushButton(tr("Schließen"), this);
    m_pCloseButton->setFixedSize(106, 34);
    m_pCloseButton->setToolTip(QStringLiteral("<H3><p>") + tr("Welcome verlassen") +
                               QStringLiteral("</p></H3><p></p>"));
    buttons->addWidget(m_pCloseButton, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(m_pCloseButton, &QPushButton::clicked, this, &HDRWelcomeWindow::confirmClicked);
    layout->addLayout(buttons);
}

HDRWelcomeWindow::~HDRWelcomeWindow() = default;

void HDRWelcomeWindow::SetIniPath(QString path)
{
    m_sIniPath = std::move(path);
}

void HDRWelcomeWindow::ShowAlwaysFromSettings()
{
    // The path and the file name are simply joined, which is why the folder has to end with a
    // separator.
    QSettings settings(m_sIniPath + QStringLiteral("welcome.ini"), QSettings::IniFormat);
    if (settings.contains(QStringLiteral("ShowAlways")))
    {
        const bool value = settings.value(QStringLiteral("ShowAlways")).toBool();
        RV_Diag(RV_DIAG_INFO, "WelcomeShowAlways %d\n", value ? 1 : 0);
        std::fflush(stdout);
        m_pShowAlwaysCheckBox->setChecked(value);
    }
    else
    {
        // Without a stored choice, as on a first start, the box is ticked.
        m_pShowAlwaysCheckBox->setChecked(true);
    }
}

void HDRWelcomeWindow::ShowAlwaysToSettings()
{
    // The state is read here and captured by value, so the editing function does not touch the
    // widget.
    const bool always = m_pShowAlwaysCheckBox->isChecked();
    HDRSafeFile::EditSettings(m_sIniPath + QStringLiteral("welcome.ini"), [always](QSettings& settings) {
        settings.setValue(QStringLiteral("ShowAlways"), always);
    });
}

void HDRWelcomeWindow::showAlwaysClicked()
{
    ShowAlwaysToSettings();
}

void HDRWelcomeWindow::Reset()
{
    m_pShowAlwaysCheckBox->setChecked(true);
    // The tick set by code emits no clicked signal, so it has to be stored explicitly.
    ShowAlwaysToSettings();
}

void HDRWelcomeWindow::AppendText(QString text)
{
    m_sText += text;
    // Appending to the browser would start a new paragraph; setting the joined text again lets
    // markup continue across the two parts.
    m_pTextBrowser->setHtml(m_sText);
}

void HDRWelcomeWindow::SetText(const QString& text)
{
    m_sText = text;
    m_pTextBrowser->setHtml(m_sText);
}

void HDRWelcomeWindow::confirmClicked()
{
    close();
}

void HDRWelcomeWindow::done(int result)
{
    QDialog::done(result);
}

void HDRWelcomeWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
}
