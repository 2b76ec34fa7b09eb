// The histogram dock: five switches and the small histogram picture (see
// hdrhistogramdockwidget.h).
#include "views/hdrhistogramdockwidget.h"

#include "services/hdrtheme.h"
#include "widgets/TW_Global.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace
{
// The tags make Qt take the tool tip as rich text, which it wraps; plain text would stay on one
// long line. The text goes in unescaped, so a "<" or "&" in a translation acts as markup.
QString RichToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}
}  // namespace

HDRClickableLabel::HDRClickableLabel(QWidget* parent) : QLabel(parent) {}

void HDRClickableLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    emit clicked();
}

HDRHistogramDockWidget::HDRHistogramDockWidget(const QString& title, QWidget* parent, Qt::WindowFlags flags)
    : HDRDockWidget(title, parent, flags)
{
    // Unlike the other docks this one can be closed.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    ContentLayout()->setSizeConstraint(QLayout::SetFixedSize);

    struct SSwitch
    {
        const char* text;
        const char* tooltipKey;
        bool checked;
    };
    // The rows must stay in ESwitch order: the loop stores box i in m_apSwitch[i], and
    // GetSwitchStates and applySwitchColours index by the enum. QT_TR_NOOP just marks the texts
    // for translation; tr() looks them up when the boxes are made.
    static const SSwitch kSwitches[eSwitchCount] = {
        {QT_TR_NOOP("Luminanz"), QT_TR_NOOP("tooltip Histogramm Luminanz"), true},
        {QT_TR_NOOP("R"), QT_TR_NOOP("tooltip Histogramm Rotanteil"), true},
        {QT_TR_NOOP("G"), QT_TR_NOOP("tooltip Histogramm Grünanteil"), true},
        {QT_TR_NOOP("B"), QT_TR_NOOP("tooltip Histogramm Blauanteil"), true},
        {QT_TR_NOOP("kumulativ"), QT_TR_NOOP("tooltip Histogramm kumulativ"), false},
    };
    auto* row = new QHBoxLayout();
    ContentLayout()->addLayout(row);
    for (int i = 0; i < eSwitchCount; ++i)
    {
        const SSwitch& s = kSwitches[i];
        auto* box = new QCheckBox(tr(s.text), ContentWidget());
        row->addWidget(box);
        box->setToolTip(RichToolTip(tr(s.tooltipKey)));
        // Set before the connect, so the starting states send no updateHistogram() while
        // m_pPictureLabel is still null.
        box->setChecked(s.checked);
        connect(box, &QCheckBox::toggled, this, &HDRHistogramDockWidget::checkBoxToggled);
        m_apSwitch[i] = box;
    }
    // Done before the row is measured, because a style sheet can change a check box's size hint.
    applySwitchColours();
    // The switches share one row while their texts fit the dock; otherwise
    // the cumulative switch takes a row of its own, on the right.
    const QMargins margins = ContentLayout()->contentsMargins();
    // With a maximum width of 290 and margins of 10 on both sides, a row of up to 270 pixels stays
    // whole and one of 271 is split.
    if (row->sizeHint().width() > ContentWidget()->maximumWidth() - margins.left() - margins.right())
    {
        QCheckBox* cumulative = m_apSwitch[eSwitchCount - 1];
        row->removeWidget(cumulative);
        auto* second = new QHBoxLayout();
        ContentLayout()->addLayout(second);
        second->addStretch(1);
        second->addWidget(cumulative);
    }

    m_pPictureLabel = new HDRClickableLabel(ContentWidget());
    ContentLayout()->addWidget(m_pPictureLabel);
    m_pPictureLabel->setFixedSize(kPictureWidth, kPictureHeight);
    connect(m_pPictureLabel, &HDRClickableLabel::clicked, this, &HDRHistogramDockWidget::labelClicked);

    // The dock has not been shown yet, so the layout has to be applied here for height() to give
    // the final content height.
    ContentWidget()->adjustSize();
    setFixedHeight(ContentWidget()->height() + kTitleHeight);
}

HDRHistogramDockWidget::~HDRHistogramDockWidget() = default;

void HDRHistogramDockWidget::GetInfoText(QString&) {}

void HDRHistogramDockWidget::SetPixmap(QPixmap const& pixmap)
{
    m_pPictureLabel->setPixmap(pixmap);
}

QPixmap HDRHistogramDockWidget::Pixmap() const
{
    return m_pPictureLabel->pixmap();
}

// The parameter is a reference to an array of exactly eSwitchCount, so an array of another length
// does not compile.
void HDRHistogramDockWidget::GetSwitchStates(bool (&abStates)[eSwitchCount]) const
{
    for (int i = 0; i < eSwitchCount; ++i)
        abStates[i] = m_apSwitch[i]->isChecked();
}

QCheckBox* HDRHistogramDockWidget::Switch(int i) const
{
    return (i >= 0 && i < eSwitchCount) ? m_apSwitch[i] : nullptr;
}

void HDRHistogramDockWidget::closeEvent(QCloseEvent* e)
{
    emit closeClicked();
    HDRDockWidget::closeEvent(e);
}

// The style sheets set here go to the check boxes, whose StyleChange events are their own and not
// the dock's, so this does not call itself again.
void HDRHistogramDockWidget::changeEvent(QEvent* e)
{
    HDRDockWidget::changeEvent(e);
    if (e->type() == QEvent::StyleChange)
        applySwitchColours();
}

void HDRHistogramDockWidget::applySwitchColours()
{
    // Entry i belongs to switch eRed + i, which relies on red, green and blue being consecutive in
    // ESwitch.
    static const QColor kColours[3] = {QColor(Qt::red), QColor(0, 128, 0), QColor(Qt::blue)};
    const QColor background = HDRTheme::PlaceholderColour("STYLE_BACKGROUND");
    for (int i = 0; i < 3; ++i)
    {
        const QColor colour = background.isValid()
                                  ? HDRTheme::ReadableColour(kColours[i], {background}, HDRTheme::dMIN_CONTRAST + 0.1)
                                  : kColours[i];
        // A style change can arrive while the constructor is still filling the array, when later
        // entries are null.
        if (m_apSwitch[eRed + i])
            GUI::SetStyleSheetIfChanged(m_apSwitch[eRed + i],
                                        QStringLiteral("QCheckBox { color: %1; }").arg(colour.name()));
    }
}

void HDRHistogramDockWidget::checkBoxToggled()
{
    emit updateHistogram();
}

void HDRHistogramDockWidget::labelClicked()
{
    emit showHistogram();
}
