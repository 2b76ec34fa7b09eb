// The batch window's form: its controls, items and initial state, that
// construction calls no slot, the two window modes and the two output modes,
// and texts that fit their controls in every language.
#include "batch/hdrbatchexposurewidget.h"
#include "batch/hdrbatchwindow.h"
#include "tests/batch/batchtestsupport.h"
#include "widgets/hdrcollapsible.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using batchtest::BatchStaticsScope;

namespace
{
// The entries come out in box order, so one comparison checks texts, count and order together; a
// box without entries gives an empty list.
QStringList itemTexts(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}
}  // namespace

TEST(BatchWindow, FormHoldsItsControlsAndConstructionCallsNoSlot)
{
    // Declared before the window and so destroyed after it: the window sets the shared preview
    // label to a child of its own, and the scope puts the earlier pointer back once that child is
    // gone.
    BatchStaticsScope statics;
    // Values that the slots of the two preset and match boxes would overwrite.
    HDRBatchWindow::s_uiNumExposuresPerSeries = 77;
    // 77 lies outside the 0 to 9 that the match box carries as item data, so a slot called during
    // construction could not leave it standing by chance.
    HDRBatchWindow::s_uiCurrentPPPresetIdx = 77;
    QWidget owner;
    // The owner is declared first, so the window is destroyed first and takes itself off the
    // owner's child list; the other way round the owner would delete a window that lives on the
    // stack.
    HDRBatchWindow w(&owner, nullptr, nullptr, nullptr);
    EXPECT_EQ(HDRBatchWindow::s_uiNumExposuresPerSeries, 77u);
    EXPECT_EQ(HDRBatchWindow::s_uiCurrentPPPresetIdx, 77u);

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stapelverarbeitung"));
    ASSERT_EQ(w.m_pMatchModeComboBox->count(), 10);
    EXPECT_EQ(w.m_pMatchModeComboBox->itemText(0), QStringLiteral("Automatische Zuordnung"));
    EXPECT_EQ(w.m_pMatchModeComboBox->itemText(9), QStringLiteral("9-Bilder Gruppierung"));
    // Each entry's data equals its index, with 0 for the automatic match. That is why choosing
    // index 3 further down must store a group size of 3.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(w.m_pMatchModeComboBox->itemData(i).toInt(), i);
    EXPECT_EQ(itemTexts(w.m_pExtensionComboBox),
              (QStringList{"alle Bilder", "Kamera RAW", "Jpeg", "Tif", "Png", "HDR-Formate"}));
    // The masks stand in the order of the box, not of the bits. The five single types have one bit
    // each, 31 together; the first entry's 63 holds all of these and bit 32 as well.
    const int masks[] = {63, 8, 1, 2, 16, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w.m_pExtensionComboBox->itemData(i).toInt(), masks[i]);
    ASSERT_EQ(w.m_pFormatComboBox->count(), 9);
    EXPECT_EQ(w.m_pFormatComboBox->currentText(), QStringLiteral("TIF 8-Bit (*.tif)"));
    // The item data is a key that tells the formats apart, not just a file ending: this entry
    // carries .tif32, which differs from the .tif of the 8-bit format.
    EXPECT_EQ(w.m_pFormatComboBox->itemData(7).toString(), QStringLiteral(".tif32"));
    EXPECT_EQ(w.m_pHDRPresetComboBox->count(), 0);  // no operator dock given
    EXPECT_EQ(w.m_pPPPresetComboBox->count(), 0);
    // The window has not been shown yet, so isVisible() would be false for every control.
    // isHidden() reports only a control's own hidden state.
    EXPECT_TRUE(w.m_pResortOnlyCheckBox->isHidden());
    EXPECT_TRUE(w.m_pResortSpacerLabel->isHidden());
    EXPECT_TRUE(w.m_pCloseButton->isHidden());
    EXPECT_FALSE(w.m_pRecursiveCheckBox->isChecked());
    EXPECT_FALSE(w.m_pProgressBar->isEnabled());
    EXPECT_EQ(w.m_pProgressBar->value(), 0);
    EXPECT_TRUE(w.m_pStartButton->text().isEmpty());
    EXPECT_EQ(w.m_pSeriesGroup->title(), QStringLiteral("Belichtungsreihen"));
    EXPECT_EQ(w.m_pSourceButton->toolTip(),
              QStringLiteral("<H3><p>Tooltip Quellpfad auswählen</p></H3><p></p>"));
    EXPECT_EQ(w.m_iWindowMode, 0);
    EXPECT_EQ(w.GetHDRMode(), 0);
    ASSERT_NE(HDRBatchWindow::s_pPreviewLabel, nullptr);
    // The label belongs to the window, so the shared pointer is valid only as long as the window
    // lives.
    EXPECT_EQ(HDRBatchWindow::s_pPreviewLabel->parentWidget(), &w);
    EXPECT_EQ(HDRBatchWindow::s_pPreviewLabel->size(), QSize(1, 1));
    // Before any mode is set, the height of the series area follows the screen the test runs on,
    // so the expected value does too: a screen 900 high gives 405, one 899 high gives 315.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.m_pSeriesArea->height(), screen.height() > 899 ? 405 : 315);
    EXPECT_GE(w.m_pSeriesArea->minimumWidth(), 802);

    // The boxes reach their slots once built: the match mode stores its group size.
    w.m_pMatchModeComboBox->setCurrentIndex(3);
    // The 77 from the start is replaced only now, which shows that the box is connected and that
    // construction alone did not reach the slot.
    EXPECT_EQ(HDRBatchWindow::s_uiNumExposuresPerSeries, 3u);
    // Close and cancel both close the window.
    for (QPushButton* button : {w.m_pCancelButton, w.m_pCloseButton})
    {
        // Shown again in each round, since the click of the round before closed the window.
        w.show();
        ASSERT_TRUE(w.isVisible());
        // The close button is hidden in this mode, yet click() works on it, because it asks only
        // whether the button is enabled.
        button->click();
        EXPECT_FALSE(w.isVisible());
    }
}

TEST(BatchWindow, WindowModesAndOutputModesLayTheWindowOut)
{
    BatchStaticsScope statics;
    QWidget owner;
    HDRBatchWindow w(&owner, nullptr, nullptr, nullptr);
    // The rows fit one subtraction for each mode: the owner's height less 590 in batch mode (1000
    // gives 410, 905 gives 315) and less 500 in the browser (1000 gives 500, 915 gives 415).
    const struct
    {
        int mode;
        int ownerHeight;
        int areaHeight;
        int spacing;
        const char* title;
    } cases[] = {{0, 1000, 410, 12, "Stapelverarbeitung"},
                 {0, 905, 315, 12, "Stapelverarbeitung"},
                 {1, 1000, 500, 19, "Belichtungsreihen-Browser"},
                 {1, 915, 415, 19, "Belichtungsreihen-Browser"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title + std::to_string(c.ownerHeight));
        owner.resize(1200, c.ownerHeight);
        // The owner must have its size before this call, for the area height is worked out from it
        // here. One window serves all rows, so each row starts from the layout the row before left
        // behind.
        w.setWindowMode(c.mode);
        const bool browser = c.mode == 1;
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(w.m_pSeriesArea->height(), c.areaHeight);
        EXPECT_EQ(w.m_pSeriesLayout->spacing(), c.spacing);
        EXPECT_EQ(w.m_pSourceEdit->width(), browser ? 627 : 200);
        // The list type is spelled out because the pointers have different classes, from which a
        // plain braced list could not deduce a common type.
        for (QWidget* shownInBatch : std::initializer_list<QWidget*>{
                 w.m_pOutputGroup, w.m_pProcessingGroup, w.m_pAllActiveButton, w.m_pAllInactiveButton,
                 w.m_pOnePicSeriesButton, w.m_pDefaultButton, w.m_pCancelButton, w.m_pStartButton})
            EXPECT_EQ(shownInBatch->isHidden(), browser) << shownInBatch->metaObject()->className();
        EXPECT_EQ(w.m_pLoadSelectedButton->isHidden(), !browser);
        EXPECT_EQ(w.m_pCloseButton->isHidden(), !browser);
        EXPECT_FALSE(w.m_pStatusLabel->isHidden());
        EXPECT_FALSE(w.m_pFilterGroup->isHidden());
    }

    // The window is still in browser mode from the last row, where the whole processing group is
    // hidden. isHidden() still gives each control's own state, so the output modes can be checked
    // all the same.
    for (int mode : {0, 1})
    {
        w.setHDRMode(mode);
        // Filled after the mode is set, because the list depends on it: nine formats starting with
        // .tif in mode 0, four starting with .hdr in mode 1.
        w.FillFormatComboBox();
        const bool toneMapped = mode == 0;
        for (QWidget* c : std::initializer_list<QWidget*>{w.m_pPPPresetLabel, w.m_pPPPresetComboBox,
                                                          w.m_pPanoramaCheckBox, w.m_pOptimizerCheckBox})
            EXPECT_EQ(c->isHidden(), !toneMapped);
        EXPECT_FALSE(w.m_pHDRPresetComboBox->isHidden());
        EXPECT_EQ(w.m_pFormatComboBox->count(), toneMapped ? 9 : 4);
        EXPECT_EQ(w.m_pFormatComboBox->currentIndex(), 0);
        EXPECT_EQ(w.m_pFormatComboBox->currentData().toString(),
                  toneMapped ? QStringLiteral(".tif") : QStringLiteral(".hdr"));
    }
}

TEST(BatchWindow, SeriesAddedLastStandsAtTheTop)
{
    BatchStaticsScope statics;
    batchtest::PreviewModeScope preview;
    HDRBatchWindow w(nullptr, nullptr, nullptr, nullptr);
    HDRBatchExposureWidget* widgets[3];
    for (auto*& widget : widgets)
    {
        // The loop only hands the widgets over one after the other; the order from bottom to top
        // that is checked below comes from the layout.
        widget = new HDRBatchExposureWidget(0);
        w.m_pSeriesLayout->addWidget(widget);
    }
    w.show();
    // Positions are valid only after the pending layout events have run; before that the y values
    // say nothing about the order.
    QApplication::processEvents();
    EXPECT_LT(widgets[2]->y(), widgets[1]->y());
    EXPECT_LT(widgets[1]->y(), widgets[0]->y());
    w.hide();
}

namespace
{
// The visible texts of the window that do not fit their controls, each with
// the width it needs and the width it has.
QStringList clippedTexts(QWidget* top)
{
    QStringList out;
    // A text that fills its room exactly still fits: 80 pixels in 80 pass, 81 are reported.
    const auto check = [&out](const QString& text, int needed, int room) {
        if (needed > room)
            out << QStringLiteral("\"%1\" needs %2, has %3").arg(text).arg(needed).arg(room);
    };
    // Labels with word wrap may break their lines, and rich text would be measured with its tags,
    // so a plain text width says nothing about either; both are left out.
    for (QLabel* label : top->findChildren<QLabel*>())
        if (label->isVisibleTo(top) && !label->text().isEmpty() && !label->wordWrap() &&
            label->textFormat() != Qt::RichText &&
            !Qt::mightBeRichText(label->text()))
            check(label->text(), label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width() - 2 * label->margin());
    // A push button's text with the style's margins (its size hint is at
    // least 80 pixels, whatever the text); a check box's whole size hint.
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
    {
        // Controls that the current mode hides are passed over, since their widths need not have
        // been laid out.
        if (!button->isVisibleTo(top) || button->text().isEmpty())
            continue;
        if (qobject_cast<QPushButton*>(button))
            check(button->text(),
                  button->fontMetrics().horizontalAdvance(button->text()) +
                      2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button),
                  button->width());
        else
            check(button->text(), button->sizeHint().width(), button->width());
    }
    for (QGroupBox* group : top->findChildren<QGroupBox*>())
        if (group->isVisibleTo(top))
            check(group->title(), group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width());
    for (QComboBox* box : top->findChildren<QComboBox*>())
    {
        if (!box->isVisibleTo(top))
            continue;
        QStyleOptionComboBox option;
        // initFrom() copies only what every widget has, such as rectangle, font and state; whether
        // the box is editable must be added by hand, as the style may place the text field
        // differently then.
        option.initFrom(box);
        option.editable = box->isEditable();
        // The room is the text field the style leaves beside the arrow and the frame, which is
        // narrower than the box.
        const int room =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
        // Every entry is measured, not just the current one, because any of them can be chosen
        // later.
        for (int i = 0; i < box->count(); ++i)
            check(box->itemText(i), box->fontMetrics().horizontalAdvance(box->itemText(i)), room);
    }
    return out;
}
}  // namespace

TEST(BatchWindow, EveryTextFitsItsControlInEnglishFrenchAndGerman)
{
    BatchStaticsScope statics;
    for (const char* language : {"en_GB", "fr_FR", "de_DE"})
    {
        SCOPED_TRACE(language);
        QTranslator translator;
        // Without the file the texts would stay untranslated and the checks would measure the
        // wrong language, so the test stops here.
        ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/../translations/hdrtessaly_%1.qm").arg(QLatin1String(language))));
        // Installed before the window is built, so that the texts set during construction are
        // already translated.
        QCoreApplication::installTranslator(&translator);
        for (int mode : {0, 1})
        {
            SCOPED_TRACE(mode);
            QWidget owner;
            owner.resize(1400, 1000);
            HDRBatchWindow w(&owner, nullptr, nullptr, nullptr);
            w.setWindowMode(mode);
            w.setHDRMode(0);
            w.FillFormatComboBox();
            w.show();
            QCoreApplication::processEvents();
            // The texts are those of the language.
            if (QLatin1String(language) == QLatin1String("fr_FR"))
            {
                // Shows that the translation took effect; otherwise the widths below could pass
                // with texts of another language.
                EXPECT_EQ(w.m_pMatchModeComboBox->itemText(0), QStringLiteral("Regroupement automatique"));
            }
            const QStringList clipped = clippedTexts(&w);
            EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
            w.hide();
        }
        // The post-processing dock's list titles beside the window, with
        // their longest counts, in a column as narrow as the layout allows.
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        for (const QString& title :
             {QCoreApplication::translate("HDRPostProcessingDockWidget", "Post-Processing Filter") +
                  QStringLiteral(" (60/60)"),
              QCoreApplication::translate("HDRPostProcessingDockWidget", "Tonemapping") + QStringLiteral(" (16)")})
        {
            auto* group = new HDRCollapsible(&column);
            group->SetHeader(title);
            layout->addWidget(group);
        }
        // Taken after both groups are in the layout, so the minimum covers the wider of the two
        // titles.
        column.resize(column.minimumSizeHint());
        column.show();
        QCoreApplication::processEvents();
        const QStringList clipped = clippedTexts(&column);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
        // Qt asks the newest translator first and then the older ones, so one left installed could
        // fill in texts that the next language lacks.
        QCoreApplication::removeTranslator(&translator);
    }
}
