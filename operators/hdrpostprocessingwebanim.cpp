// The post-processing dock's web animation area ("Web-Animationen"): a
// title, an author and the JPEG quality of the frames, and the button that
// has the main window write the web animation (through the docks' host,
// IOperatorDocksHost::CalcWebAnim). The movie slot passes the same values to
// CalcVideoAnim; no control is connected to it. The area is built hidden and
// the dock's modes keep it hidden; its fields live only in the controls.
#include "operators/hdrpostprocessingdockwidget.h"

#include "engine/core/RV_math.h"
#include "operators/hdroperatordockshost.h"
#include "widgets/hdrslider.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Wraps the text in rich-text markup so that Qt shows it as a heading. The text goes in unescaped,
// so a translated string containing "<" would be read as a tag.
QString WebAnimTooltip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}
}  // namespace

// m_pWebAnimArea must exist before this runs, since it receives the layout and is the parent of
// the group box. The widgets have Qt parents, which delete them; the member pointers do not own
// them.
void HDRPostProcessingDockWidget::InitializeWebAnimArea()
{
    auto* place = new QVBoxLayout(m_pWebAnimArea);
    place->setContentsMargins(0, 0, 0, 0);

    auto* column = new QVBoxLayout;
    m_pWebAnimGroupBox = new QGroupBox(tr("Web-Animationen"), m_pWebAnimArea);
    m_pWebAnimGroupBox->setObjectName(QStringLiteral("webanimation_area"));
    m_pWebAnimGroupBox->setMaximumWidth(285);
    place->addWidget(m_pWebAnimGroupBox);
    m_pWebAnimGroupBox->setToolTip(WebAnimTooltip(tr("tooltip Web-Animationen")));
    m_pWebAnimGroupBox->setLayout(column);

    // Builds one caption-and-field line and returns the field for the caller to keep. The fixed
    // label width makes the title and author fields start at the same position.
    auto row = [this, column](const QString& caption, const QString& tooltip) {
        auto* line = new QHBoxLayout;
        column->addLayout(line);
        auto* label = new QLabel(caption, m_pWebAnimGroupBox);
        label->setFixedWidth(70);
        line->addWidget(label);
        auto* edit = new QLineEdit(m_pWebAnimGroupBox);
        edit->setToolTip(WebAnimTooltip(tooltip));
        edit->setFixedHeight(22);
        line->addWidget(edit);
        return edit;
    };
    m_pWebAnimTitleEdit = row(tr("Titel:"), tr("Tooltip WebAnim Title"));
    m_pWebAnimAuthorEdit = row(tr("Autor:"), tr("Tooltip WebAnim Autor"));

    m_pWebAnimQualitySlider =
        new HDRSlider(m_pWebAnimGroupBox, tr("Jpg-Qualität"), tr("gering"), tr("hoch"), QStringLiteral("%"), 10, 100,
                      10, 1, false,
                      QStringLiteral("stop:0 #af3f3f, stop:0.25 #af3f3f, stop:0.35 #afaf3f, stop:0.65 #afaf3f, "
                                     "stop:0.75 #3faf3f, stop:1 #3faf3f"),
                      false);
    m_pWebAnimQualitySlider->setToolTip(WebAnimTooltip(tr("tooltip Jpg-Qualität")));
    // SetValueF takes a fraction of the 10 to 100 range, not a percentage: 0.778 * 90 + 10 =
    // 80.02, so the start quality is 80.
    m_pWebAnimQualitySlider->SetValueF(0.778f);
    m_pWebAnimQualitySlider->SetCenterValueF(0.778f);
    column->addWidget(m_pWebAnimQualitySlider);

    m_pWebAnimSaveButton = new QPushButton(m_pWebAnimGroupBox);
    m_pWebAnimSaveButton->setIcon(QIcon::fromTheme(QStringLiteral("AnimWeb")));
    m_pWebAnimSaveButton->setText(tr("Web-Animation speichern"));
    m_pWebAnimSaveButton->setToolTip(WebAnimTooltip(tr("tooltip Web-Animation speichern")));
    m_pWebAnimSaveButton->setCheckable(false);
    m_pWebAnimSaveButton->setFixedHeight(40);
    column->addWidget(m_pWebAnimSaveButton);
    // This string-based connect is resolved at run time. Renaming the slot still compiles, but the
    // button would then do nothing.
    connect(m_pWebAnimSaveButton, SIGNAL(clicked()), this, SLOT(webAnimSaveButtonClicked()));

    m_pWebAnimGroupBox->hide();
}

// Maps the slider fraction back to its 10 to 100 scale, so 0 gives 10, 0.5 gives 55 and 1 gives
// 100. The cast drops the decimals, and the clamp keeps the result a valid quality even for a
// fraction outside 0 to 1.
int HDRPostProcessingDockWidget::WebAnimQuality() const
{
    return (int)RV_clamp(m_pWebAnimQualitySlider->GetValueF() * 90.0f + 10.0f, 1.0f, 100.0f);
}

// Reads the controls at the moment of the click, so edits need no change handler. Empty fields are
// passed on as empty strings.
void HDRPostProcessingDockWidget::webAnimSaveButtonClicked()
{
    HDROperatorDocksHost::Get()->CalcWebAnim(false, 1, WebAnimQuality(), 0, 0, 0, 0, 0, m_pWebAnimAuthorEdit->text(),
                                             m_pWebAnimTitleEdit->text());
}

void HDRPostProcessingDockWidget::webAnimVideoSaveButtonClicked()
{
    // The author comes before the title in this call, the reverse of their order in the dock.
    HDROperatorDocksHost::Get()->CalcVideoAnim(false, 1, WebAnimQuality(), 0, 0, 0, 0, 0,
                                               m_pWebAnimAuthorEdit->text(), m_pWebAnimTitleEdit->text());
}
