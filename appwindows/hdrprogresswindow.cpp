/*
 * Shows the messages and the overall progress of an HDRProgressThread as a coloured log and a
 * percentage bar. Install hands createWindow to the thread class as factory; each window it makes
 * is tied to its display by queued connections in both directions. The log stays hidden and
 * collects messages until the continue or the cancel button is enabled. Style sheets are templates
 * whose placeholders are filled from the theme, and the log's background is adjusted further so
 * that the message colours read on it. Two static rectangles carry the window position from one
 * window to the next.
 */
#include "appwindows/hdrprogresswindow.h"

#include "services/hdrtheme.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace
{
// The STYLE_ tokens are not valid style sheet values; they have to be replaced before Qt gets the
// sheet. logStyle looks for the exact texts "#STYLE_BACKGROUND+3" and "#STYLE_BACKGROUND+2", so a
// changed spelling here would slip past it. The scroll bar uses the same two tokens and therefore
// follows the adjusted shades of the log.
const char* const kLogStyle = "QTextEdit { border: 1px solid #STYLE_BORDERCOLOR; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+3, stop:1 #STYLE_BACKGROUND+2) } QScrollBar:vertical { border: 1px solid #STYLE_BORDERCOLOR; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+3, stop:1 #STYLE_BACKGROUND+2); width: 11px; margin: 22px 0 22px 0; } QScrollBar::handle:vertical { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-2; background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 #STYLE_MAINCOLOR-2, stop: 0.5 #STYLE_MAINCOLOR, stop: 1 #STYLE_MAINCOLOR-1); min-height: 20px; } QScrollBar::handle:vertical:hover { border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-2; background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 #STYLE_MAINCOLOR, stop: 0.5 #STYLE_MAINCOLOR+2, stop: 1 #STYLE_MAINCOLOR+1); min-height: 20px; } QScrollBar::add-line:vertical { border: 1px solid #STYLE_BORDERCOLOR+1; border-radius: STYLE_BORDERRADIUS-2; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+6, stop:1 #STYLE_BACKGROUND+3); height: 20px; subcontrol-position: bottom; subcontrol-origin: margin; } QScrollBar::sub-line:vertical { border: 1px solid #STYLE_BORDERCOLOR+1; border-radius: STYLE_BORDERRADIUS-2; background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop:0 #STYLE_BACKGROUND+3, stop:1 #STYLE_BACKGROUND+6); height: 20px; subcontrol-position: top; subcontrol-origin: margin; } QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical { border: 1px solid #STYLE_BORDERCOLOR+1; width: 3px; height: 3px; background: white; } QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";

const char* const kBarStyle = "QProgressBar { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND, stop: 0.50 #STYLE_BACKGROUND+1, stop: 1.0 #STYLE_BACKGROUND); border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS; color: #STYLE_PROBARTEXTCOL; font: bold 11px; text-align: center; } QProgressBar::chunk { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR-1, stop: 0.50 #STYLE_MAINCOLOR+3, stop: 1.0 #STYLE_MAINCOLOR-2);  border-radius: STYLE_BORDERRADIUS-2; margin:  2px;  color: #STYLE_PROBARTEXTCOL; }";

// The order of the rules matters: a pressed button is hovered as well, and among rules of equal
// specificity the last one wins, so the pressed rule has to stay behind the hover and checked
// rules.
const char* const kButtonStyle = "QPushButton { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR+1; } QPushButton:disabled { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_BACKGROUND+4, stop: 1 #STYLE_BACKGROUND+5); border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR-4; } QPushButton:hover { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR, stop: 1 #STYLE_MAINCOLOR+1); border: 1px solid #STYLE_MAINCOLOR+3; border-radius: STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR+1; } QPushButton:hover:checked { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR+1, stop: 1 #STYLE_MAINCOLOR+3); border: 1px solid #STYLE_MAINCOLOR+3; border-radius: STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR+1; } QPushButton:checked { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR, stop: 1 #STYLE_MAINCOLOR+1); border: 1px solid #STYLE_MAINCOLOR; border-radius: STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR+1; } QPushButton:pressed { background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #STYLE_MAINCOLOR-2, stop: 1 #STYLE_MAINCOLOR-1); border: 1px solid #STYLE_BORDERCOLOR; border-radius: STYLE_BORDERRADIUS-1;  color: #STYLE_TEXTCOLOR+1; }";

QString themed(const char* styleSheet)
{
    return HDRTheme::ReplacePlaceholders(QString::fromLatin1(styleSheet));
}

// The messages' colours by type (information, warning, error): light green,
// yellow and red, as they read on the dark themes' log.
QColor messageColour(unsigned int type)
{
    if (type == 1)
        return QColor(255, 255, 128);
    if (type == 2)
        return QColor(255, 128, 128);
    // Type 0 and each type above 2 get the information colour.
    return QColor(128, 255, 128);
}

// The log's two shades, top and bottom of its gradient ("STYLE_BACKGROUND+3"
// and "+2"). A message keeps its colour: moved at most halfway towards white
// on dark shades (which pales it), or four fifths towards black on light ones
// (which darkens it and keeps its hue), it must read there. Where it does
// not (a saturated free colour gives shades of middle brightness, on which
// only white or black reads), the shades are moved away from the moved
// colours until they do. Invalid without a theme in force.
QVector<QColor> logShades()
{
    // The order is fixed: index 0 is the "+3" shade and index 1 the "+2" shade, and logStyle puts
    // them back by index.
    QVector<QColor> shades = {HDRTheme::PlaceholderColour("STYLE_BACKGROUND+3"),
                              HDRTheme::PlaceholderColour("STYLE_BACKGROUND+2")};
    // The empty list tells logStyle and receiveMessage, which both test for two entries, to go on
    // without adjusted shades.
    if (!shades[0].isValid() || !shades[1].isValid())
        return {};
    // The first shade alone decides for both, and a tie counts as dark.
    const bool dark = HDRTheme::ContrastRatio(Qt::white, shades[0]) >= HDRTheme::ContrastRatio(Qt::black, shades[0]);
    const QColor extreme = dark ? QColor(Qt::white) : QColor(Qt::black);
    const double t = dark ? 0.5 : 0.8;
    QVector<QColor> moved;
    for (unsigned int type = 0; type < 3; ++type)
    {
        const QColor c = messageColour(type);
        // Each channel goes the fraction t of its way to white or black. The error colour (255,
        // 128, 128) becomes about (255, 192, 192) on dark shades, as 128 + 127 * 0.5 = 191.5, and
        // about (51, 26, 26) on light ones, as 255 - 255 * 0.8 = 51.
        moved << QColor::fromRgbF(float(c.redF() + (extreme.redF() - c.redF()) * t),
                                  float(c.greenF() + (extreme.greenF() - c.greenF()) * t),
                                  float(c.blueF() + (extreme.blueF() - c.blueF()) * t));
    }
    // The shades are tested against the moved colours, not the plain ones, because receiveMessage
    // moves a message colour too. Both places ask for the same contrast; if one is changed, the
    // other has to follow.
    for (QColor& shade : shades)
        shade = HDRTheme::ReadableColour(shade, moved, HDRTheme::dMIN_CONTRAST + 0.1);
    return shades;
}

QString logStyle()
{
    QString style = QString::fromLatin1(kLogStyle);
    const QVector<QColor> shades = logShades();
    // These two tokens have to go first, since ReplacePlaceholders would otherwise fill them with
    // the theme's unadjusted colours. name() brings its own "#", which is why the token is
    // replaced together with its "#". Without shades the tokens stay and are left to
    // ReplacePlaceholders.
    if (shades.size() == 2)
        style.replace(QLatin1String("#STYLE_BACKGROUND+3"), shades[0].name())
            .replace(QLatin1String("#STYLE_BACKGROUND+2"), shades[1].name());
    return HDRTheme::ReplacePlaceholders(style);
}

QString tooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

IProgressWindow* createWindow(HDRProgressThread* display, const QString& title)
{
    auto* window = new HDRProgressWindow(title);
    // Queued connections run the slot in the event loop of the receiver's thread, so a signal sent
    // from a worker thread touches no widget there.
    QObject::connect(display, &HDRProgressThread::showWindow, window, &QWidget::show, Qt::QueuedConnection);
    QObject::connect(display, &HDRProgressThread::repaintWindow, window, qOverload<>(&QWidget::update),
                     Qt::QueuedConnection);
    QObject::connect(display, &HDRProgressThread::sendMessage, window, &HDRProgressWindow::receiveMessage,
                     Qt::QueuedConnection);
    QObject::connect(display, &HDRProgressThread::updateWindowTitle, window,
                     &HDRProgressWindow::updateWindowTitle, Qt::QueuedConnection);
    // The way back is queued as well, so the click handler returns before the display reacts.
    QObject::connect(window->ContinueButton(), &QPushButton::clicked, display,
                     &HDRProgressThread::continueClicked, Qt::QueuedConnection);
    // The children's own style sheets take precedence over this inherited rule; it colours the
    // window itself and the wait label, which has no sheet.
    window->setStyleSheet(themed("QWidget { background-color: #STYLE_BACKGROUND; }"));
    return window;
}
}  // namespace

// A width of -1 marks a position as not known yet. Being static, both rectangles outlive the
// single window, so a window opened later starts where the user left the last one.
QRect HDRProgressWindow::ProgressInitialPosition(-1, -1, -1, -1);
QRect HDRProgressWindow::ProgressScreenPosition(-1, -1, -1, -1);

void HDRProgressWindow::Install()
{
    // Queued signals carry copies of their arguments, which the meta-object system can only make
    // for types it knows, so the types are registered before the factory can produce a connected
    // window.
    RegisterMessageMetaTypes();
    HDRProgressThread::SetWindowFactory(createWindow);
}

// CustomizeWindowHint switches off the default title bar buttons, leaving a title without a close
// button; the window stays above the others while work goes on.
HDRProgressWindow::HDRProgressWindow(const QString& title)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setWindowModality(Qt::ApplicationModal);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(10, 5, 10, 5);
    auto* logRow = new QHBoxLayout;
    logRow->setContentsMargins(0, 0, 0, 0);
    auto* barRow = new QHBoxLayout;
    barRow->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(logRow);
    mainLayout->addLayout(barRow);

    m_pLog = new QTextEdit(this);
    m_pLog->setReadOnly(true);
    m_pLog->setFixedHeight(200);
    m_pLog->setStyleSheet(logStyle());
    // A hidden log still takes the messages, so the whole record is there once one of the Enable
    // methods shows it.
    m_pLog->hide();
    logRow->addWidget(m_pLog);

    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setFixedWidth(400);
    m_pProgressBar->setTextVisible(true);
    // The range matches the percentage that receiveMessage computes from a progress of 0 to 1.
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    m_pProgressBar->setStyleSheet(themed(kBarStyle));
    barRow->addWidget(m_pProgressBar);

    m_pWaitLabel = new QLabel(this);
    m_pWaitLabel->setPixmap(QIcon::fromTheme(QStringLiteral("ProgressWait")).pixmap(32, 32));
    m_pWaitLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_pWaitLabel->setScaledContents(false);
    m_pWaitLabel->setFixedSize(34, 34);
    barRow->addWidget(m_pWaitLabel);

    m_pContinueButton = new QPushButton(this);
    m_pContinueButton->setIcon(QIcon::fromTheme(QStringLiteral("ProgressContinue")));
    m_pContinueButton->setFixedSize(34, 34);
    m_pContinueButton->setToolTip(tooltip(tr("Fortfahren")));
    m_pContinueButton->setStyleSheet(themed(kButtonStyle));
    m_pContinueButton->hide();
    barRow->addWidget(m_pContinueButton);

    m_pCancelButton = new QPushButton(this);
    m_pCancelButton->setIcon(QIcon::fromTheme(QStringLiteral("ProgressStop")));
    m_pCancelButton->setFixedSize(34, 34);
    m_pCancelButton->setToolTip(tooltip(tr("Abbrechen")));
    m_pCancelButton->setEnabled(false);
    m_pCancelButton->setStyleSheet(themed(kButtonStyle));
    m_pCancelButton->hide();
    barRow->addWidget(m_pCancelButton);

    SetWindowTitle(title);
    // This comes last because the size it fixes depends on all the widgets above and on which of
    // them are hidden.
    MoveToScreenPosition();
}

HDRProgressWindow::~HDRProgressWindow() = default;

void HDRProgressWindow::SetWindowTitle(const QString& title)
{
    m_sTitle = title;
    setWindowTitle(title);
}

void HDRProgressWindow::updateWindowTitle(QString WindowTitle)
{
    // The addition is joined to the stored base title, not to the title on show, so additions
    // replace each other: "Merge" with "1/3" and then "2/3" ends as "Merge 2/3".
    setWindowTitle(m_sTitle + QLatin1Char(' ') + WindowTitle);
}

void HDRProgressWindow::receiveMessage(SMessage sMessage, f32 fOverallProgress)
{
    // A message without text writes nothing to the log but can still move the bar and raise the
    // highest type.
    if (!sMessage.sText.isEmpty())
    {
        // Lightened on the dark themes' log, darkened on the bright ones',
        // until it reads on both of its shades (at most halfway, logShades).
        QColor colour = messageColour(sMessage.uiType);
        const QVector<QColor> grounds = logShades();
        if (grounds.size() == 2)
            colour = HDRTheme::ReadableColour(colour, grounds, HDRTheme::dMIN_CONTRAST + 0.1);
        m_pLog->setTextColor(colour);
        m_pLog->append(sMessage.sText);
    }
    // Zero or less means no news about progress and leaves the bar where it is. The cast cuts off
    // the fraction, so 0.426 shows as 42; a result above 100 is out of the bar's range and
    // QProgressBar ignores it.
    if (fOverallProgress > 0.0f)
        m_pProgressBar->setValue((int)(fOverallProgress * 100.0f));
    // The value only rises, so a later information message does not hide an earlier warning or
    // error from HighestType.
    if (sMessage.uiType > m_uiHighestType)
        m_uiHighestType = sMessage.uiType;
}

void HDRProgressWindow::EnableContinueButton()
{
    m_pWaitLabel->hide();
    m_pContinueButton->show();
    // The hint goes through the display like any other message, with type 2 for the error colour.
    HDRProgressThread::AddMessage(0, tr("Es ist ein Fehler aufgetreten, Protokoll oder fortfahren"), 2);
    m_pLog->show();
    // The log has just become visible and needs room that the fixed size does not give.
    MoveToScreenPosition();
}

QPushButton* HDRProgressWindow::EnableCancelButton(bool showLog)
{
    m_pWaitLabel->hide();
    m_pContinueButton->hide();
    m_pCancelButton->setEnabled(true);
    m_pCancelButton->show();
    if (showLog)
        m_pLog->show();
    MoveToScreenPosition();
    // The button is handed out so that the caller can connect to it; createWindow connects just
    // the continue button.
    return m_pCancelButton;
}

void HDRProgressWindow::MoveToScreenPosition()
{
    // The window keeps a fixed size; showing the log renews it.
    setMinimumSize(0, 0);
    // The previous call ended with setFixedSize, which set the minimum and maximum to the old
    // size; with those limits adjustSize could not make room for the log.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    QRect rect = frameGeometry();
    if (ProgressScreenPosition.width() > 0)
    {
        // Just the top left corner of the remembered frame is used below; the size comes from
        // adjustSize, so a position saved with an open log also suits a smaller window.
        rect = ProgressScreenPosition;
    }
    else if (QScreen* screen = QGuiApplication::primaryScreen())
    {
        // The available area leaves out task bars and the like. For an area from 0 to 1919 and 0
        // to 1039 the centre becomes (959, 519).
        const QRect area = screen->availableGeometry();
        const int cx = (area.left() + area.right()) / 2;
        const int cy = (area.top() + area.bottom()) / 2;
        rect.moveCenter(QPoint(cx, cy));
    }
    move(rect.topLeft());
    // Freezes the size just found, so the user can move the window but not resize it.
    setFixedSize(size());
}

void HDRProgressWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    const QRect frame = frameGeometry();
    // The first frame reported in the program's run becomes the reference for all windows. A later
    // frame that differs from it, in place or size, is taken as the position to reopen at, so
    // plain automatic centring is not mistaken for a choice of the user.
    if (ProgressInitialPosition.width() < 0 || ProgressInitialPosition.height() < 0)
        ProgressInitialPosition = frame;
    if (frame != ProgressInitialPosition)
        ProgressScreenPosition = frame;
}

void HDRProgressWindow::closeEvent(QCloseEvent* event)
{
    // Refuses each close request, such as one from the keyboard, so the window stays until code
    // hides or deletes it.
    event->ignore();
}

void HDRProgressWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

// The label has no parent, so it belongs to the caller until it is put into a layout or given a
// parent.
QLabel* HDRProgressWindow::CreateLabel(const QString& iconName)
{
    auto* label = new QLabel;
    label->setPixmap(QIcon::fromTheme(iconName).pixmap(48, 48));
    label->setFixedSize(48, 48);
    // An icon theme may deliver a pixmap smaller than asked for; scaling fills the label all the
    // same.
    label->setScaledContents(true);
    label->setFrameStyle(QFrame::Box);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // A disabled label draws its pixmap greyed out; the caller enables it to show the icon in full
    // colour.
    label->setEnabled(false);
    return label;
}
