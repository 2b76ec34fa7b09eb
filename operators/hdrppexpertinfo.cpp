// The post-processing dock's expert information area ("Informations-
// Assistent"), shown in the expert mode: which special functions of the
// finish mode are in force on the result (a film type, the optimizer), each
// row with a button back to the finish mode and a clear button; the
// optimizer's clear button switches every optimizer channel off. The colour
// filter, X Color and colour toning rows are built but never shown.
#include "operators/hdrpostprocessingdockwidget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The tags make Qt show the tooltip as rich text. The text goes in unescaped, so a "<" or "&" in a
// translation is read as markup.
QString infoToolTip(const QString& text)
{
    return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>");
}

// The icon is looked up by name in the current icon theme. A name the theme lacks gives the empty
// fallback icon, so the flat button then shows no picture, though its tooltip still works.
QPushButton* infoButton(QWidget* parent, const char* icon, const QString& tip)
{
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setIcon(QIcon::fromTheme(QLatin1String(icon), QIcon()));
    button->setToolTip(infoToolTip(tip));
    button->setCheckable(false);
    button->setFixedSize(20, 20);
    return button;
}

// Dereferences each pointer unchecked, so the row's widgets must have been built before.
void showRow(std::initializer_list<QWidget*> row, bool shown)
{
    for (QWidget* w : row)
        w->setVisible(shown);
}
}  // namespace

// Builds the group box and fills the row members, but sets no visibility: until
// RecalcExpertInfoArea() runs, no row is hidden and neither is the "none" label.
QWidget* HDRPostProcessingDockWidget::InitializeExpertInfoArea()
{
    auto* layout = new QVBoxLayout();
    // Set before the row widgets exist, and RecalcExpertInfoArea() tests only this pointer, so
    // nothing between here and the end of the function may trigger that refresh.
    m_pInfoAreaGroupBox = new QGroupBox(tr("Informations-Assistent"), this);
    m_pInfoAreaGroupBox->setObjectName(QStringLiteral("m_pExpertInfoArea"));
    m_pInfoAreaGroupBox->setMinimumWidth(280);
    m_pInfoAreaGroupBox->setMaximumWidth(285);
    ContentLayout()->addWidget(m_pInfoAreaGroupBox);
    m_pInfoAreaGroupBox->setToolTip(infoToolTip(tr("tooltip Informations-Assistent")));
    m_pInfoAreaGroupBox->setLayout(layout);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);

    // One table entry per row. The first three fields are addresses of the dock's member pointers,
    // so the loop can store the new widgets in them. A further row also needs its own showRow()
    // call in RecalcExpertInfoArea(), or it stays visible whatever the state.
    struct SRow
    {
        QPushButton** button;
        QLabel** label;
        QPushButton** clear;
        const char* icon;
        QString buttonTip;
        QString text;
        const char* clearIcon;
        QString clearTip;
    };
    const SRow rows[] = {
        {&m_pInfoAreaColorFilterButton, &m_pInfoAreaColorFilterLabel, &m_pInfoAreaColorFilterClearButton,
         "InfoArea_Farbfilter", tr("tooltip InfoArea ColorFilter Button"), tr("Farbfilter aktiv"), "InfoArea_Default",
         tr("tooltip InfoArea ColorFilter Clear Button")},
        {&m_pInfoAreaFilmTypeButton, &m_pInfoAreaFilmTypeLabel, &m_pInfoAreaFilmTypeClearButton, "InfoArea_Fotofilm",
         tr("tooltip InfoArea FilmType Button"), tr("Fotofilm aktiv"), "InfoArea_Default",
         tr("tooltip InfoArea FilmType Clear Button")},
        {&m_pInfoAreaOptimizerButton, &m_pInfoAreaOptimizerLabel, &m_pInfoAreaOptimizerClearButton,
         "InfoArea_Optimizer", tr("tooltip InfoArea Optimizer Button"), tr("Optimierungs-Assistent aktiv"),
         "InfoArea_Clear", tr("tooltip InfoArea Optimizer Clear Button")},
        {&m_pInfoAreaHSLBlendButton, &m_pInfoAreaHSLBlendLabel, &m_pInfoAreaHSLBlendClearButton, "InfoArea_HSLBlend",
         tr("tooltip InfoArea HSLBlend Button"), tr("X Color aktiv"), "InfoArea_Default",
         tr("tooltip InfoArea HSLBlend Clear Button")},
        {&m_pInfoAreaColorToneButton, &m_pInfoAreaColorToneLabel, &m_pInfoAreaColorToneClearButton,
         "InfoArea_Farbtonung", tr("tooltip InfoArea ColorTone Button"), tr("Farbtonung aktiv"), "InfoArea_Default",
         tr("tooltip InfoArea ColorTone Clear Button")},
    };
    for (const SRow& row : rows)
    {
        auto* line = new QHBoxLayout();
        // The line joins the group box's layout before it gets its widgets. Adding a widget then
        // moves it from the dock to the group box as parent, so the rows are hidden and destroyed
        // together with the box.
        layout->addLayout(line);
        *row.button = infoButton(this, row.icon, row.buttonTip);
        line->addWidget(*row.button);
        connect(*row.button, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::finishModeButtonClicked);
        *row.label = new QLabel(row.text, this);
        line->addWidget(*row.label);
        *row.clear = infoButton(this, row.clearIcon, row.clearTip);
        line->addWidget(*row.clear);
        // All clear buttons share this slot, which tells them apart by sender().
        connect(*row.clear, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::infoAreaClearButtonClicked);
    }
    auto* last = new QHBoxLayout();
    layout->addLayout(last);
    m_pInfoAreaNoneLabel = new QLabel(tr("keine Sonderfunktionen aktiv"), this);
    last->addWidget(m_pInfoAreaNoneLabel);
    return m_pInfoAreaGroupBox;
}

void HDRPostProcessingDockWidget::RecalcExpertInfoArea()
{
    if (!m_pInfoAreaGroupBox)
        return;
    // Rows are built unhidden, so even those that never appear have to be hidden here.
    showRow({m_pInfoAreaColorFilterButton, m_pInfoAreaColorFilterLabel, m_pInfoAreaColorFilterClearButton}, false);
    // Index 0 stands for no film type. With index 2 the film row shows; without a combo box it
    // stays hidden.
    const bool film = m_pFilmTypComboBox && m_pFilmTypComboBox->currentIndex() != 0;
    showRow({m_pInfoAreaFilmTypeButton, m_pInfoAreaFilmTypeLabel, m_pInfoAreaFilmTypeClearButton}, film);
    const bool optimizer = m_pOptimizeAllActiveButton && m_pOptimizeAllActiveButton->isChecked();
    showRow({m_pInfoAreaOptimizerButton, m_pInfoAreaOptimizerLabel, m_pInfoAreaOptimizerClearButton}, optimizer);
    showRow({m_pInfoAreaHSLBlendButton, m_pInfoAreaHSLBlendLabel, m_pInfoAreaHSLBlendClearButton}, false);
    showRow({m_pInfoAreaColorToneButton, m_pInfoAreaColorToneLabel, m_pInfoAreaColorToneClearButton}, false);
    // Depends on just the two rows that can appear. With film index 2 and the optimizer off, film
    // is true and the label hides; with index 0 and the optimizer off, it is the only thing left
    // in the box.
    m_pInfoAreaNoneLabel->setVisible(!film && !optimizer);
}

// Relies on sender(), so the optimizer branch is meant to be reached through the button's clicked
// signal.
void HDRPostProcessingDockWidget::infoAreaClearButtonClicked()
{
    // The film type's clear button only refreshes the rows; the optimizer's
    // switches every channel off and recomputes.
    if (sender() == m_pInfoAreaOptimizerClearButton && m_pOptimizeAllInActiveButton)
        m_pOptimizeAllInActiveButton->click();
    // Comes after click(), which runs directly connected slots before it returns, so the
    // optimizer's check state is read after their changes.
    RecalcExpertInfoArea();
}
