/*
 * Lets the user choose a theme colour by pointing into a painted field, while keeping the pending
 * choice apart from the applied one. SetData loads both copies; showEvent then derives the
 * brightness box and the marker from the applied colour. Each press or drag runs from the label's
 * signal to updateColorSelectLabel, where one paint call draws the field and also yields the
 * pending colour. Only confirmClicked copies the pending values to the applied ones, so every
 * other way of closing leaves those as they were.
 */
#include "operators/hdrstyleselectwindow.h"

#include "engine/core/RV_math.h"
#include "engine/render/RV_optionpictures.h"
#include "services/hdrpixmapcreator.h"

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace
{
constexpr int iFIELD_WIDTH = 350;
constexpr int iFIELD_HEIGHT = 150;
constexpr int iSWATCH_SIZE = 150;
// Raster for the marker search in showEvent. It may differ from the 350 x 150 field on screen
// because the marker is kept as a fraction of the size, not in pixels.
constexpr int iSEARCH_WIDTH = 400;
constexpr int iSEARCH_HEIGHT = 100;
const char* const kLabelStyle = "QLabel { border-style: solid; border-width: 1px; border-color: black; }";

QString richTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}
}  // namespace

void HDRStyleColorLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    report(e->position());
}

// Hover moves are filtered out by the button test, so the colour changes only during a drag.
void HDRStyleColorLabel::mouseMoveEvent(QMouseEvent* e)
{
    QLabel::mouseMoveEvent(e);
    if (e->buttons() != Qt::NoButton)
        report(e->position());
}

// Turns pixels into fractions of the label size: x = 175 on the 350 wide field gives 0.5. Qt keeps
// sending moves to the pressed label when the pointer leaves it, so x = -20 can arrive and is
// pulled to 0.001. The minimum size of 1 avoids a division by zero.
void HDRStyleColorLabel::report(const QPointF& position)
{
    const float w = static_cast<float>(std::max(1, width()));
    const float h = static_cast<float>(std::max(1, height()));
    emit valueSelected(RV_clamp(static_cast<float>(position.x()) / w, 0.001f, 0.999f),
                       RV_clamp(static_cast<float>(position.y()) / h, 0.001f, 0.999f));
}

HDRStyleSelectWindow::HDRStyleSelectWindow(QWidget* parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Interface Stil anpassen"));
    auto* column = new QVBoxLayout();
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_pMainLayout->addLayout(column);

    auto* group = new QGroupBox(tr("Stil anpassen"), this);
    group->setFixedWidth(550);
    auto* groupLayout = new QVBoxLayout(group);
    auto* fieldRow = new QHBoxLayout();
    m_pColorSelectLabel = new HDRStyleColorLabel(group);
    m_pColorSelectLabel->setObjectName(QStringLiteral("styleColorSelectLabel"));
    m_pColorSelectLabel->setFixedSize(iFIELD_WIDTH, iFIELD_HEIGHT);
    m_pColorSelectLabel->setScaledContents(true);
    m_pColorSelectLabel->setStyleSheet(QLatin1String(kLabelStyle));
    m_pColorSelectLabel->setToolTip(richTip(tr("Tooltip ColorSelectLabel")));
    m_pColorLabel = new HDRStyleColorLabel(group);
    m_pColorLabel->setObjectName(QStringLiteral("styleColorLabel"));
    m_pColorLabel->setFixedSize(iSWATCH_SIZE, iSWATCH_SIZE);
    m_pColorLabel->setScaledContents(true);
    m_pColorLabel->setStyleSheet(QLatin1String(kLabelStyle));
    m_pColorLabel->setToolTip(richTip(tr("Tooltip ColorLabel")));
    fieldRow->addWidget(m_pColorSelectLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    fieldRow->addWidget(m_pColorLabel, 0, Qt::AlignRight | Qt::AlignVCenter);
    groupLayout->addLayout(fieldRow);
    // Only the field is connected. The swatch has the same class, but its presses change nothing.
    connect(m_pColorSelectLabel, &HDRStyleColorLabel::valueSelected, this, &HDRStyleSelectWindow::styleColorSelected);

    auto* boxRow = new QHBoxLayout();
    m_pBrightCheckBox = new QCheckBox(tr("helles Design"), group);
    m_pBrightCheckBox->setObjectName(QStringLiteral("brightCheckBox"));
    m_pBrightCheckBox->setChecked(true);
    m_pBrightCheckBox->setToolTip(richTip(tr("Tooltip helles Design")));
    m_pBorderCheckBox = new QCheckBox(tr("rundes Design"), group);
    m_pBorderCheckBox->setObjectName(QStringLiteral("borderCheckBox"));
    m_pBorderCheckBox->setChecked(true);
    m_pBorderCheckBox->setToolTip(richTip(tr("Tooltip rundes Design")));
    boxRow->addWidget(m_pBrightCheckBox, 0, Qt::AlignLeft | Qt::AlignBottom);
    boxRow->addWidget(m_pBorderCheckBox, 0, Qt::AlignLeft | Qt::AlignBottom);
    groupLayout->addLayout(boxRow);
    // clicked is emitted for user clicks but not for setChecked, so SetData and showEvent can set
    // the boxes without running these slots.
    connect(m_pBrightCheckBox, &QCheckBox::clicked, this, &HDRStyleSelectWindow::brightCheckBoxClicked);
    connect(m_pBorderCheckBox, &QCheckBox::clicked, this, &HDRStyleSelectWindow::borderCheckBoxClicked);
    column->addWidget(group);

    auto* buttonRow = new QHBoxLayout();
    buttonRow->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_pConfirmButton = new QPushButton(tr("Übernehmen"), this);
    m_pConfirmButton->setObjectName(QStringLiteral("confirmButton"));
    m_pConfirmButton->setFixedSize(106, 34);
    m_pConfirmButton->setToolTip(richTip(tr("tooltip Übernehmen")));
    m_pDiscardButton = new QPushButton(tr("Verwerfen"), this);
    m_pDiscardButton->setObjectName(QStringLiteral("discardButton"));
    m_pDiscardButton->setFixedSize(106, 34);
    m_pDiscardButton->setToolTip(richTip(tr("tooltip Verwerfen")));
    buttonRow->addWidget(m_pConfirmButton, 0, Qt::AlignRight | Qt::AlignBottom);
    buttonRow->addWidget(m_pDiscardButton, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addLayout(buttonRow);
    connect(m_pConfirmButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::confirmClicked);
    connect(m_pDiscardButton, &QPushButton::clicked, this, &HDRStyleSelectWindow::discardClicked);
}

// The pending flag is set directly because ticking the box here does not run
// borderCheckBoxClicked. The brightness box and the marker are left to showEvent, so call this
// before the window is shown.
void HDRStyleSelectWindow::SetData(int color, bool border)
{
    m_iStyleColor = m_iNewStyleColor = color;
    m_bStyleBorder = m_bNewStyleBorder = border;
    m_pBorderCheckBox->setChecked(border);
}

void HDRStyleSelectWindow::updateColorSelectLabel(float x, float y)
{
    std::vector<uint32_t> field(static_cast<size_t>(iFIELD_WIDTH) * iFIELD_HEIGHT, 0xff000000u);
    // Painting and picking are one call: the result is the colour at (x, y), cut to its lower 24
    // bits so that no alpha gets into the stored value.
    m_iNewStyleColor = static_cast<int>(RV_UI_paintStyleColorSelect(field.data(), iFIELD_WIDTH, iFIELD_HEIGHT,
                                                                    iFIELD_WIDTH, m_pBrightCheckBox->isChecked() ? 1 : 0,
                                                                    x, y) & 0xffffffu);
    // The image uses the vector's memory without copying it, so the vector must neither be resized
    // nor go away while the image is in use. One row is 350 * 4 = 1400 bytes.
    const QImage fieldImage(reinterpret_cast<const uchar*>(field.data()), iFIELD_WIDTH, iFIELD_HEIGHT,
                            iFIELD_WIDTH * 4, QImage::Format_ARGB32);
    HDRPixmapCreator fieldPixmap(&fieldImage);
    m_pColorSelectLabel->setPixmap(fieldPixmap.m_Pixmap);

    QImage swatch(iSWATCH_SIZE, iSWATCH_SIZE, QImage::Format_ARGB32);
    swatch.fill(QColor::fromRgb(0xff000000u | static_cast<unsigned int>(m_iNewStyleColor)));
    HDRPixmapCreator swatchPixmap(&swatch);
    m_pColorLabel->setPixmap(swatchPixmap.m_Pixmap);
}

// The marker is remembered so that a later change of brightness can repaint at the same place.
void HDRStyleSelectWindow::styleColorSelected(float x, float y)
{
    m_fMarkerX = x;
    m_fMarkerY = y;
    updateColorSelectLabel(x, y);
}

// The marker stays where it is, but the field under it changes, so the pending colour changes too.
void HDRStyleSelectWindow::brightCheckBoxClicked()
{
    updateColorSelectLabel(m_fMarkerX, m_fMarkerY);
}

void HDRStyleSelectWindow::borderCheckBoxClicked()
{
    m_bNewStyleBorder = m_pBorderCheckBox->isChecked();
}

void HDRStyleSelectWindow::discardClicked()
{
    close();
}

// The applied members are written before close(), as the caller reads them once the dialog has
// ended.
void HDRStyleSelectWindow::confirmClicked()
{
    m_iStyleColor = m_iNewStyleColor;
    m_bStyleBorder = m_bNewStyleBorder;
    close();
}

void HDRStyleSelectWindow::done(int r)
{
    QDialog::done(r);
}

void HDRStyleSelectWindow::showEvent(QShowEvent* e)
{
    // Sum of red, green and blue against 3 * 128 = 384. The default 0x5f5f5f gives 3 * 95 = 285
    // and unticks the box; 0x808080 gives exactly 384 and ticks it.
    const int sum = ((m_iStyleColor >> 16) & 0xff) + ((m_iStyleColor >> 8) & 0xff) + (m_iStyleColor & 0xff);
    m_pBrightCheckBox->setChecked(sum >= 384);
    // The box must be set first, since its state selects the field variant that is searched for
    // the stored colour.
    RV_UI_getStyleColorSelectPos(iSEARCH_WIDTH, iSEARCH_HEIGHT, static_cast<unsigned int>(m_iStyleColor) & 0xffffffu,
                                 m_pBrightCheckBox->isChecked() ? 1 : 0, &m_fMarkerX, &m_fMarkerY);
    // This also replaces the pending colour with the one painted at the marker found, so it is not
    // simply a copy of the stored value.
    updateColorSelectLabel(m_fMarkerX, m_fMarkerY);
    QDialog::showEvent(e);
}
