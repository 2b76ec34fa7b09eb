#include "appwindows/hdraboutwindow.h"

#include "widgets/hdrdialogservice.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{
const char* const kVersionText = "V3.34.02375";

QTextBrowser* makeBrowser(QWidget* parent, int height, const QString& html)
{
    auto* browser = new HDRInfoTextBrowser(parent);
    browser->setReadOnly(true);
    browser->setFixedHeight(height);
    // Links open in the system browser, through the dialog service.
    browser->setOpenLinks(false);
    // The browser is also the context object, so the connection ends with it.
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser,
                     [](const QUrl& url) { HDRDialogService::OpenUrl(url); });
    browser->setHtml(html);
    // toHtml() would give back markup regenerated from the parsed document, with colours already
    // resolved, so the source text is kept beside it.
    browser->setProperty(HDRAboutWindow::kThemedHtmlProperty, html);
    return browser;
}

QGroupBox* makeGroup(QWidget* parent, const QString& title, QTextBrowser* browser)
{
    auto* group = new QGroupBox(title, parent);
    group->setFixedWidth(520);
    auto* layout = new QVBoxLayout(group);
    // The browser came with the dialog as parent; adding it to the group's layout makes the group
    // its parent and owner.
    layout->addWidget(browser);
    return group;
}
}  // namespace

HDRAboutWindow::HDRAboutWindow(QWidget* parent, const QString& homepageURL) : HDRInfoDialog(parent)
{
    setWindowIcon(QIcon::fromTheme(QStringLiteral("About")));
    setWindowTitle(tr("Über HDR Tessaly"));

    auto* layout = new QVBoxLayout;
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(layout);

    QString copyright = tr("About copyright text & links");
    const QString homepage = homepageURL.isEmpty()
                                 ? QCoreApplication::translate("HDRMainWindow", "HomepageURL HDR VIREO")
                                 : homepageURL;
    // This has to happen before makeBrowser, which takes the text both for display and for the
    // property.
    copyright.replace(QLatin1String("CODE_HOMEPAGEURL"), homepage);
    m_pVersionBrowser = makeBrowser(this, 80, VersionLine() + copyright);
    layout->addWidget(makeGroup(this, tr("About Groupbox Version"), m_pVersionBrowser));
    m_pCreditsBrowser = makeBrowser(this, 120, tr("About credits Liste"));
    layout->addWidget(makeGroup(this, tr("About Groupbox Credits"), m_pCreditsBrowser));
    m_pLicenseBrowser = makeBrowser(this, 80, tr("About License Liste"));
    layout->addWidget(makeGroup(this, tr("About Groupbox License"), m_pLicenseBrowser));

    auto* buttons = new QHBoxLayout;
    m_pOKButton = new QPushButton(tr("OK"), this);
    m_pOKButton->setFixedSize(106, 34);
    m_pOKButton->setToolTip(QStringLiteral("<H3><p>") + tr("About verlassen") + QStringLiteral("</p></H3><p></p>"));
    buttons->addWidget(m_pOKButton, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(buttons);
    connect(m_pOKButton, &QPushButton::clicked, this, &HDRAboutWindow::confirmClicked);
}

HDRAboutWindow::~HDRAboutWindow() = default;

QString HDRAboutWindow::VersionLine()
{
    // The multi-argument arg() replaces all markers in one pass, so a percent sign with a digit
    // inside a translated name is not taken for a marker.
    return QStringLiteral("<H4>%1 %2 -%3 %4%5 - ")
        .arg(QCoreApplication::translate("Program", "VERSION_NAME"),
             QCoreApplication::translate("Program", "VERSION_VIREO"), QString(), QLatin1String(kVersionText),
             QString());
}

void HDRAboutWindow::CloseControlled()
{
    // Calls done() directly, without the close event that confirmClicked causes.
    done(QDialog::Rejected);
}

void HDRAboutWindow::confirmClicked()
{
    close();
}

void HDRAboutWindow::done(int result)
{
    QDialog::done(result);
}

void HDRAboutWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
}
