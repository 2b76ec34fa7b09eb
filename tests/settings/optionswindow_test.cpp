// The settings window under a temporary HOME: options.ini on the first start
// and on later starts, loading rules, Abbrechen/OK/closing, the defaults
// button, name cleaning, the program and folder choosers, the luminance
// group, the language list and the free-space range.
#include "tests/support/harness.h"

#include "engine/core/RV_settings.h"
#include "platform/diskspace.h"
#include "platform/launcher.h"
#include "services/options.h"
#include "services/optionswindowstate.h"
#include "settings/hdroptionswindow.h"
#include "widgets/hdrdialogservice.h"
#include "widgets/hdrinfohost.h"
#include "widgets/hdrslider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Engine settings the window passes on, restored after each test.
class EngineSettingsScope
{
public:
    // Runs while the fixture's members are built, before SetUp forces the CPU path, so the force
    // mode kept here is the one from before the test.
    EngineSettingsScope()
        : m_force(RV_UI_GetCalcForceMode()), m_scale(RV_UI_GetPreviewScaleMode()), m_size(RV_UI_GetPreviewSize()),
          m_gamma(RV_UI_GetHDRGammaValue()), m_timeline(RV_UI_GetSaveTimeLineMode()),
          m_compression(RV_UI_GetCompressionLevel()), m_tm3d(RV_UI_GetTM3dIterations()),
          m_perPixel(RV_UI_GetAdaptiveLumPerPixelMode())
    {
        RV_UI_GetLuminanzConvRGB(&m_r, &m_g, &m_b);
    }
    // Runs after TearDown has deleted the window, so a late write from the window cannot undo the
    // restored values.
    ~EngineSettingsScope()
    {
        RV_UI_SetCalcForceMode(m_force);
        RV_UI_SetPreviewScaleMode(m_scale);
        RV_UI_SetPreviewSize(m_size);
        RV_UI_SetHDRGammaValue(m_gamma);
        RV_UI_SetSaveTimeLineMode(m_timeline);
        RV_UI_SetCompressionLevel(m_compression);
        RV_UI_SetTM3dIterations(m_tm3d);
        RV_UI_SetAdaptiveLumPerPixelMode(m_perPixel);
        RV_UI_SetLuminanzConvRGB(m_r, m_g, m_b);
    }

private:
    int m_force, m_scale;
    float m_size, m_gamma;
    unsigned int m_timeline;
    int m_compression, m_tm3d, m_perPixel;
    float m_r = 0, m_g = 0, m_b = 0;
};

// Keeps the information dock's text and the show-information action.
class InfoHost : public IHDRInfoHost
{
public:
    // The host registers itself and has to unregister in the destructor, or the global host
    // pointer would refer to a dead object when the next test begins.
    InfoHost() { HDRInfoHost::Install(this); }
    ~InfoHost() override { HDRInfoHost::Install(nullptr); }
    void UpdateInfoText(const QString& html) override { text = html; }
    QString InfoTextHtml() const override { return text; }
    void SetInfoDockVisible(bool) override {}
    bool IsShowInfoActChecked() const override { return false; }
    void SetShowInfoActChecked(bool) override {}
    void ShowInfoClickedExternal(bool) override {}
    QString text;
};

// Each test gets a fresh home folder, a recording host and recording dialogs, and builds the
// window itself through Start(). What the constructor reads (ini file, volume size, locales)
// therefore has to be set before Start().
class OptionsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Start-up forces the CPU path before the window is built.
        RV_UI_SetCalcForceMode(1);
        // The locale sits in a singleton that outlives the test, so the old value is kept for
        // TearDown.
        m_savedLocale = COptions::getInstance()->m_sLocale;
        COptions::getInstance()->m_sLocale = QStringLiteral("de_DE");
        // 250.9 GiB leads to the default of 25 for compression/undosafetymem that the first-start
        // test expects.
        SetVolume(250.9);
        HDROptionsWindow::SetLocaleAvailability([](const QString&) { return true; });
        // Takes the place of a real message box, which would wait for a click. It notes the text
        // and answers no; tests compare the whole list, so an extra message fails them too.
        HDRDialogService::SetQuestionAnswerer([this](const HDRDialogService::SQuestionRequest& r) {
            questions << r.text;
            return false;
        });
    }
    void TearDown() override
    {
        // The window goes first, while the replaced dialogs, locales and disk space are still
        // installed for anything its destruction may call. The question answerer holds this
        // fixture's address and must not outlive it.
        window.reset();
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetFileAnswerer(nullptr);
        HDROptionsWindow::SetLocaleAvailability(nullptr);
        Platform::SetDiskSpaceProvider(nullptr);
        COptions::getInstance()->m_sLocale = m_savedLocale;
    }

    void SetVolume(double totalGiB)
    {
        // The size is captured by value because the provider is called long after SetVolume() has
        // returned.
        Platform::SetDiskSpaceProvider([totalGiB](const QString&) {
            Platform::SDiskSpace s;
            s.totalGiB = totalGiB;
            s.freeGiB = totalGiB / 2;
            return s;
        });
    }
    // make_unique builds the new window before the assignment deletes the old one. Tests that
    // start more than once call window.reset() first, so that two windows do not exist side by
    // side.
    HDROptionsWindow* Start()
    {
        window = std::make_unique<HDROptionsWindow>(nullptr);
        return window.get();
    }
    // ASSERT_TRUE needs a function returning void, and it leaves only this helper, not the calling
    // test.
    static void WriteIni(const QString& text)
    {
        // The settings folder need not exist yet, and opening a file does not create its folder.
        QDir().mkpath(QFileInfo(HDROptionsWindow::OptionsIniPath()).path());
        QFile f(HDROptionsWindow::OptionsIniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // An unreadable file gives an empty array, just like an empty file.
    static QByteArray IniBytes()
    {
        QFile f(HDROptionsWindow::OptionsIniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Members are built in this order and destroyed in reverse: the temporary home exists before
    // everything else and the window, declared last, goes before the host and the engine scope.
    hdrtest::TempHome home;
    EngineSettingsScope engine;
    InfoHost info;
    QString m_savedLocale;
    QStringList questions;
    std::unique_ptr<HDROptionsWindow> window;
};

TEST_F(OptionsWindowTest, FirstStartWritesExactlyTheDefaultKeysAndAppliesThem)
{
    // Guards the premise: with a file already there, the test would check loading instead of the
    // first start.
    ASSERT_FALSE(QFile::exists(HDROptionsWindow::OptionsIniPath()));
    HDROptionsWindow* w = Start();
    EXPECT_EQ(g_pOptionsWindow, w);

    QSettings s(HDROptionsWindow::OptionsIniPath(), QSettings::IniFormat);
    // The complete file with its 23 keys, compared as text because that is how an ini file holds
    // them. A new setting has to be added here and to the key count in the later-start test.
    const QList<QPair<QString, QString>> expected = {
        {"paths/projects", ""},
        {"paths/series", ""},
        {"paths/single", ""},
        {"paths/results", ""},
        {"paths/presets", ""},
        {"external/useoriginalpath", "true"},
        {"external/saveformat", "2"},
        {"external/editor", ""},
        {"external/editor_cs6", "com.adobe.photoshop"},
        {"external/editor_lr4", "com.adobe.lightroom5"},
        {"external/editor_ele11", "com.adobe.photoshopelements"},
        {"external/index", "1"},
        {"external/exportprefix", ""},
        {"external/exportsuffix", "HDR Tessaly"},
        {"gamma/value", "2.2"},
        {"gamma/view", "false"},
        {"OpenCL/activated", "0"},
        {"compression/undosave", "true"},
        {"compression/undoamountindex", "5"},
        {"compression/undosafetymem", "25"},
        {"previewsize/value", "1"},
        {"previewsize/mode", "0"},
        {"ToolTips/enabled", "2"},
    };
    // Equal counts, together with the check that each expected key is present, prove that no extra
    // key was written.
    EXPECT_EQ(s.allKeys().size(), expected.size()) << s.allKeys().join(", ").toStdString();
    for (const auto& [key, value] : expected)
    {
        // Needed beside the value check: a missing key also reads as an empty text and would pass
        // for the entries whose default is empty.
        EXPECT_TRUE(s.contains(key)) << key.toStdString();
        EXPECT_EQ(s.value(key).toString(), value) << key.toStdString();
    }

    // Applied once at the end of construction; the CPU path stays forced.
    EXPECT_TRUE(w->m_bSettingsApplied);
    EXPECT_FALSE(w->m_pOpenCLCheckBox->isEnabled());
    EXPECT_EQ(RV_UI_GetCalcForceMode(), 1);
    EXPECT_FLOAT_EQ(RV_UI_GetHDRGammaValue(), 2.2f);
    EXPECT_FLOAT_EQ(RV_UI_GetPreviewSize(), 1.0f);
    EXPECT_EQ(RV_UI_GetPreviewScaleMode(), 0);
    EXPECT_EQ(RV_UI_GetSaveTimeLineMode(), 1u);
    // Nothing differs from the file right after the start, so there is nothing to apply.
    EXPECT_FALSE(w->m_pApplyButton->isEnabled());
    // The hidden pages carry their defaults.
    EXPECT_EQ(w->m_pTiffCompressionComboBox->currentIndex(), 3);
    EXPECT_EQ(w->m_pPngCompressionComboBox->currentIndex(), 2);
    EXPECT_EQ(w->m_pJpegQualitySlider->GetValueInt(), 95);
    EXPECT_TRUE(w->m_pSafetyQueriesCheckBox->isChecked());
    EXPECT_TRUE(w->m_pImportPreparationCheckBox->isChecked());
    EXPECT_TRUE(w->m_pSampleRateNormalButton->isChecked());
    EXPECT_EQ(w->m_pBlurModeComboBox->currentIndex(), 1);
    EXPECT_TRUE(w->m_pLuminanceAutoCheckBox->isChecked());
    EXPECT_TRUE(OptionsWindowState().bLuminanceAuto.load());
    // Only two pages can be reached by the user; the controls checked above exist all the same.
    EXPECT_EQ(w->m_pTabWidget->count(), 2);
    // Saving reads the file formats from the record the window fills.
    w->m_pTiffCompressionComboBox->setCurrentIndex(1);
    w->m_pJpegProgressiveCheckBox->setChecked(true);
    // The record follows the controls at once, without applyClicked() in between.
    EXPECT_EQ(OptionsWindowState().iTiffCompression.load(), 1);
    EXPECT_TRUE(OptionsWindowState().bJpegProgressive.load());
    EXPECT_EQ(OptionsWindowState().iJpegQuality.load(), 95);
    // The fourth flag alone resets the file formats: TIFF goes from 1 back to 3 and progressive
    // JPEG is switched off again, in the controls as well as in the record.
    w->defaultClickedSelective(false, false, false, true, false);
    EXPECT_EQ(OptionsWindowState().iTiffCompression.load(), 3);
    EXPECT_FALSE(OptionsWindowState().bJpegProgressive.load());

    // Two saves in a row give the same file.
    const QByteArray first = IniBytes();
    w->applyClicked();
    EXPECT_EQ(IniBytes(), first);
    // Neither starting nor saving may bring up a message.
    EXPECT_TRUE(questions.isEmpty()) << questions.join("|").toStdString();
}

TEST_F(OptionsWindowTest, LaterStartLoadsTheFileDropsUnknownKeysAndMendsBadValues)
{
    // The first two columns go into the file as text, the others say what the window makes of
    // them.
    struct Case
    {
        const char* index;
        const char* mode;
        unsigned int expectedIndex;
        bool full, fast, spinEnabled;
        int scaleMode;
    };
    // Indexes 7 and -1 lie outside the four programs and end at 0, not at the first-start default
    // 1. Mode 5 matches neither button, so both stay off and the size can be edited.
    const Case cases[] = {
        {"7", "5", 0, false, false, true, 5},
        {"-1", "1", 0, true, false, false, 1},
        {"3", "2", 3, false, true, false, 2},
    };
    for (const Case& c : cases)
    {
        // The previous window is deleted before its file is replaced, so it can neither save over
        // the new text nor overlap with the next window.
        window.reset();
        WriteIni(QStringLiteral("[unknown]\nkey=1\n[gamma]\nvalue=3.5\n[external]\nexportprefix=Mein\n"
                                "editor=/usr/bin/gimp\nindex=%1\n[previewsize]\nmode=%2\n")
                     .arg(QLatin1String(c.index), QLatin1String(c.mode)));
        HDROptionsWindow* w = Start();
        SCOPED_TRACE(c.index);
        EXPECT_EQ(w->m_uiExternalIndex, c.expectedIndex);
        // Checks all four boxes, so a second one left on is noticed as well.
        for (unsigned int i = 0; i < 4; ++i)
            EXPECT_EQ(w->m_pExternalCheckBox[i]->isChecked(), i == c.expectedIndex);
        EXPECT_EQ(w->m_pPreviewFullButton->isChecked(), c.full);
        EXPECT_EQ(w->m_pPreviewFastButton->isChecked(), c.fast);
        EXPECT_EQ(w->m_pPreviewSizeSpinBox->isEnabled(), c.spinEnabled);
        EXPECT_DOUBLE_EQ(w->m_pGammaSpinBox->value(), 3.5);
        EXPECT_EQ(w->m_pExportPrefixLineEdit->text(), QStringLiteral("Mein"));
        EXPECT_EQ(w->GetExternal(HDROptionsWindow::EXTERNAL_EDITOR), QStringLiteral("/usr/bin/gimp"));
        // A key missing from the file keeps the default.
        EXPECT_EQ(w->m_pExportSuffixLineEdit->text(), QStringLiteral("HDR Tessaly"));

        // Opened after the start, so it sees the file as the constructor saved it: the unknown key
        // is gone and the missing ones are filled in, which makes 23 again.
        QSettings s(HDROptionsWindow::OptionsIniPath(), QSettings::IniFormat);
        EXPECT_FALSE(s.contains("unknown/key"));
        EXPECT_EQ(s.allKeys().size(), 23);
        // Loading passes the scale mode as read (the closing save of the
        // construction passed the buttons' mode).
        EXPECT_EQ(RV_UI_GetPreviewScaleMode(), c.full ? 1 : (c.fast ? 2 : 0));
        WriteIni(QStringLiteral("[previewsize]\nmode=%1\n").arg(QLatin1String(c.mode)));
        // Only loads and does not save afterwards, so the raw number reaches the engine: 5 stays
        // 5.
        w->FromSettings();
        EXPECT_EQ(RV_UI_GetPreviewScaleMode(), c.scaleMode);
    }
}

TEST_F(OptionsWindowTest, MissingGammaViewTurnsItOff)
{
    HDROptionsWindow* w = Start();
    // The view is switched on and saved first; otherwise the off state at the end could simply be
    // the default.
    w->m_pGammaViewCheckBox->setChecked(true);
    w->applyClicked();
    EXPECT_TRUE(OptionsWindowState().bGammaView.load());
    // The temporary QSettings writes its change when it is destroyed at the end of this statement,
    // so the key is gone from the file before FromSettings() reads it.
    QSettings(HDROptionsWindow::OptionsIniPath(), QSettings::IniFormat).remove("gamma/view");
    w->FromSettings();
    EXPECT_FALSE(w->m_pGammaViewCheckBox->isChecked());
    EXPECT_FALSE(OptionsWindowState().bGammaView.load());
}

TEST_F(OptionsWindowTest, CancelAndClosingReloadTheFileOkSaves)
{
    HDROptionsWindow* w = Start();
    const QByteArray stored = IniBytes();

    // Abbrechen, the window's close button and CloseControlled all restore the file's values.
    for (int way = 0; way < 3; ++way)
    {
        SCOPED_TRACE(way);
        w->show();
        // Showing the window clears the flag. Cancelling leaves it cleared and OK sets it, so it
        // tells afterwards how the window was left.
        EXPECT_FALSE(w->m_bSettingsApplied);
        w->m_pGammaSpinBox->setValue(4.0);
        w->m_pExportSuffixLineEdit->setText("anders");
        // The edits enable the button, which shows that the window did notice them before they are
        // thrown away.
        EXPECT_TRUE(w->m_pApplyButton->isEnabled());
        if (way == 0)
            QTest::mouseClick(w->m_pCancelButton, Qt::LeftButton);
        else if (way == 1)
            w->close();
        else
            w->CloseControlled();
        EXPECT_FALSE(w->isVisible());
        EXPECT_DOUBLE_EQ(w->m_pGammaSpinBox->value(), 2.2);
        EXPECT_EQ(w->m_pExportSuffixLineEdit->text(), QStringLiteral("HDR Tessaly"));
        EXPECT_FALSE(w->m_bSettingsApplied);
        EXPECT_EQ(IniBytes(), stored);
        // The engine must not keep the discarded 4.0 either.
        EXPECT_FLOAT_EQ(RV_UI_GetHDRGammaValue(), 2.2f);
    }

    // The same edit as before, this time confirmed, so the difference comes from the button alone.
    w->show();
    w->m_pGammaSpinBox->setValue(4.0);
    QTest::mouseClick(w->m_pOKButton, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->m_bSettingsApplied);
    EXPECT_DOUBLE_EQ(w->m_pGammaSpinBox->value(), 4.0);
    // The number is written in its shortest form, so 4.0 is stored as 4.
    EXPECT_EQ(QSettings(HDROptionsWindow::OptionsIniPath(), QSettings::IniFormat).value("gamma/value").toString(),
              QStringLiteral("4"));
    EXPECT_FLOAT_EQ(RV_UI_GetHDRGammaValue(), 4.0f);
}

TEST_F(OptionsWindowTest, AFailedSaveIsReportedAndTheSettingsStayInForce)
{
    HDROptionsWindow* w = Start();
    // A folder in the file's place cannot be replaced by the file.
    ASSERT_TRUE(QFile::remove(HDROptionsWindow::OptionsIniPath()));
    // Creates the ini path itself as a folder. The subfolder keeps it from being empty, so it
    // cannot be removed as an empty folder to make room for the file.
    ASSERT_TRUE(QDir().mkpath(HDROptionsWindow::OptionsIniPath() + "/blocked"));
    w->m_pGammaSpinBox->setValue(3.0);
    w->applyClicked();
    // The message names the file and the reason.
    EXPECT_EQ(questions, QStringList{"Die Einstellungen konnten nicht gespeichert werden.\n" +
                                     HDROptionsWindow::OptionsIniPath() + " (an dieser Stelle steht ein Ordner)"});
    EXPECT_TRUE(QFileInfo(HDROptionsWindow::OptionsIniPath()).isDir());
    // The value reaches the engine and stays in the box although nothing could be written.
    EXPECT_FLOAT_EQ(RV_UI_GetHDRGammaValue(), 3.0f);
    EXPECT_DOUBLE_EQ(w->m_pGammaSpinBox->value(), 3.0);
}

TEST_F(OptionsWindowTest, ShowingSetsTheHelpTextAndClosingGivesTheDockItsTextBack)
{
    HDROptionsWindow* w = Start();
    // Selecting the second tab first makes the jump back to the first one visible.
    w->m_pTabWidget->setCurrentIndex(1);
    // Has to be set before show(), which replaces the dock's text with the help; this is the text
    // that closing must bring back.
    info.text = QStringLiteral("dock text");
    w->show();
    EXPECT_EQ(w->m_pTabWidget->currentIndex(), 0);
    EXPECT_TRUE(info.text.contains(QStringLiteral("HDROptionsWindow Programm"))) << info.text.toStdString();
    EXPECT_TRUE(w->HelpBrowser()->toPlainText().contains(QStringLiteral("HDROptionsWindow Previewsize")));
    w->reject();
    EXPECT_EQ(info.text, QStringLiteral("dock text"));
}

TEST_F(OptionsWindowTest, DefaultsButtonResetsOnlyTheVisibleTab)
{
    // Set before Start() because the default for the free space comes from the volume: 500 GiB
    // gives 50 instead of the 25 from SetUp.
    SetVolume(500.0);
    HDROptionsWindow* w = Start();
    w->show();
    // Changes controls on both tabs, so that each reset below can be seen to spare the other tab.
    w->m_pExternalLineEdit[2]->setText("x");
    w->m_pExportPrefixLineEdit->setText("P");
    w->m_pExportFormatComboBox->setCurrentIndex(0);
    w->SetExternalCheckboxByIndex(3);
    w->m_pUndoSafetyMemSpinBox->setValue(7);
    w->m_pGammaSpinBox->setValue(3.0);
    // None of the edits above has been saved, so this is still the file from the start.
    const QByteArray stored = IniBytes();

    w->m_pTabWidget->setCurrentIndex(1);
    QTest::mouseClick(w->m_pDefaultButton, Qt::LeftButton);
    EXPECT_EQ(w->m_pExternalLineEdit[0]->text(), QString());
    EXPECT_EQ(w->m_pExternalLineEdit[1]->text(), QStringLiteral("com.adobe.photoshop"));
    EXPECT_EQ(w->m_pExternalLineEdit[2]->text(), QStringLiteral("com.adobe.lightroom5"));
    EXPECT_EQ(w->m_uiExternalIndex, 1u);
    EXPECT_TRUE(w->m_pExternalCheckBox[1]->isChecked());
    EXPECT_EQ(w->m_pExportPrefixLineEdit->text(), QString());
    EXPECT_EQ(w->m_pExportFormatComboBox->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(w->m_pGammaSpinBox->value(), 3.0);  // the other tab is untouched
    // The button changes the controls only; the file waits for a save.
    EXPECT_EQ(IniBytes(), stored);

    w->m_pTabWidget->setCurrentIndex(0);
    QTest::mouseClick(w->m_pDefaultButton, Qt::LeftButton);
    // The 7 entered above becomes 50, a tenth of the volume.
    EXPECT_DOUBLE_EQ(w->m_pUndoSafetyMemSpinBox->value(), 50.0);
    EXPECT_DOUBLE_EQ(w->m_pGammaSpinBox->value(), 2.2);
    w->reject();
}

TEST_F(OptionsWindowTest, FreeSpaceRangeFollowsTheVolume)
{
    struct Case
    {
        double total;
        double max, value;
    };
    // The maximum is the whole number of GiB and the default a tenth of it: 250.9 gives 250 and
    // 25. Zero and negative sizes, for which no sensible range exists, end at 1 for both.
    for (const Case& c : {Case{250.9, 250, 25}, Case{500.0, 500, 50}, Case{-1.0, 1, 1}, Case{0.0, 1, 1}})
    {
        window.reset();
        // Without this the value stored by the previous case would be loaded and the default would
        // go untested.
        QFile::remove(HDROptionsWindow::OptionsIniPath());
        SetVolume(c.total);
        HDROptionsWindow* w = Start();
        SCOPED_TRACE(c.total);
        EXPECT_DOUBLE_EQ(w->m_pUndoSafetyMemSpinBox->minimum(), 1.0);
        EXPECT_DOUBLE_EQ(w->m_pUndoSafetyMemSpinBox->maximum(), c.max);
        EXPECT_DOUBLE_EQ(w->m_pUndoSafetyMemSpinBox->value(), c.value);
    }
}

TEST_F(OptionsWindowTest, NamePartsAreCleanedAndTheExampleFollows)
{
    HDROptionsWindow* w = Start();
    // The name fields depend on this box, and the click at the end relies on it being on.
    w->m_pUseOriginalPathCheckBox->setChecked(true);
    struct Case
    {
        const char* prefix;
        const char* suffix;
        int format;
        const char* cleanPrefix;
        const char* example;
    };
    // Slashes, colons, dots and angle brackets become underscores, while blanks, parentheses and
    // plus stay. The two bytes c3 bc decode to a single letter and so give a single underscore. An
    // empty prefix or suffix leaves no separator behind, as in Dateiname_x_b_y.tif.
    const Case cases[] = {
        {"a/b:c.d.e", "", 1, "a_b_c_d_e", "-> <b>a_b_c_d_e_Dateiname.jpg</b>"},
        {"A", "", 1, "A", "-> <b>A_Dateiname.jpg</b>"},
        {"", "x<b>y", 0, "", "-> <b>Dateiname_x_b_y.tif</b>"},
        {"Gr\xc3\xbc" "n (1)+", "HDR Tessaly", 2, "Gr_n (1)+", "-> <b>Gr_n (1)+_Dateiname_HDR Tessaly.tiff</b>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.prefix);
        w->m_pExportFormatComboBox->setCurrentIndex(c.format);
        w->m_pExportSuffixLineEdit->setText(QString::fromUtf8(c.suffix));
        // Cleaning happens while the text is being set, so the field already holds the cleaned
        // prefix on the next line.
        w->m_pExportPrefixLineEdit->setText(QString::fromUtf8(c.prefix));
        EXPECT_EQ(w->m_pExportPrefixLineEdit->text(), QString::fromUtf8(c.cleanPrefix));
        EXPECT_EQ(w->m_pExportExampleLabel->text(), QString::fromUtf8(c.example));
    }
    // The name fields show only while exports go to the original folder.
    QTest::mouseClick(w->m_pUseOriginalPathCheckBox, Qt::LeftButton);
    // isHidden() is used because this window is not shown: isVisible() would be false for its
    // children in any case and prove nothing.
    EXPECT_TRUE(w->m_pExportPrefixLineEdit->isHidden());
    EXPECT_TRUE(w->m_pExportExampleLabel->isHidden());
}

TEST_F(OptionsWindowTest, ProgramBoxesKeepExactlyOneOn)
{
    HDROptionsWindow* w = Start();
    w->show();
    // The boxes lie on the second tab, which has to be the current one for them to receive the
    // mouse clicks.
    w->m_pTabWidget->setCurrentIndex(1);
    // Reads all four states at once, so a comparison shows both the box that is on and those that
    // are off.
    auto on = [w] {
        QList<bool> l;
        for (QCheckBox* b : w->m_pExternalCheckBox)
            l << b->isChecked();
        return l;
    };
    QTest::mouseClick(w->m_pExternalCheckBox[2], Qt::LeftButton);
    EXPECT_EQ(on(), (QList<bool>{false, false, true, false}));
    EXPECT_EQ(w->m_uiExternalIndex, 2u);
    QTest::mouseClick(w->m_pExternalCheckBox[2], Qt::LeftButton);  // the one that is on
    // Switching off the active box falls back to the first program instead of leaving none
    // selected.
    EXPECT_EQ(on(), (QList<bool>{true, false, false, false}));
    EXPECT_EQ(w->m_uiExternalIndex, 0u);
    QTest::mouseClick(w->m_pExternalCheckBox[0], Qt::LeftButton);
    // The first box is itself the fallback, so clicking it while it is on changes nothing.
    EXPECT_EQ(on(), (QList<bool>{true, false, false, false}));
    EXPECT_EQ(w->m_uiExternalIndex, 0u);

    w->SetExternalCheckboxByIndex(3);
    EXPECT_EQ(on(), (QList<bool>{false, false, false, true}));
    // 4 is one past the last of the four boxes and is ignored, so 3 stays selected.
    w->SetExternalCheckboxByIndex(4);
    EXPECT_EQ(w->m_uiExternalIndex, 3u);
    w->reject();
}

TEST_F(OptionsWindowTest, ChoosersFillEntriesOnlyWithUsableAnswers)
{
    HDROptionsWindow* w = Start();
    QStringList answer;
    QList<HDRDialogService::SFileRequest> requests;
    // Returns what answer holds at the moment of the click, so each step below sets answer first
    // and then presses the button. An empty list stands for a cancelled chooser.
    HDRDialogService::SetFileAnswerer([&](const HDRDialogService::SFileRequest& r) {
        requests << r;
        return answer;
    });

    // Folders.
    answer = {home.path()};
    w->m_pPathButton[3]->click();
    // An ASSERT because requests[0] is read next and must exist.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].kind, HDRDialogService::EFileKind::Directory);
    EXPECT_EQ(w->m_pPathLineEdit[3]->text(), home.path());
    answer = {};
    w->m_pPathButton[3]->click();
    // Cancelling keeps the folder chosen before.
    EXPECT_EQ(w->m_pPathLineEdit[3]->text(), home.path());

    // Programs: an executable is taken, anything else warns and keeps the entry.
    const QString program = home.path() + "/my editor";
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        // The execute permission is what separates this file from notes.txt below. The name
        // contains a blank, which must survive in the entry.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString plain = home.path() + "/notes.txt";
    QFile(plain).open(QIODevice::WriteOnly);

    answer = {program};
    w->m_pExternalButton[0]->click();
    EXPECT_EQ(w->GetExternal(HDROptionsWindow::EXTERNAL_EDITOR), program);
    answer = {plain};
    w->m_pExternalButton[0]->click();
    EXPECT_EQ(w->GetExternal(HDROptionsWindow::EXTERNAL_EDITOR), program);
    // Only the plain file brought a message; accepting the program before it was silent.
    EXPECT_EQ(questions, QStringList{"BundleIndentifier nicht gefuneden"});
    answer = {};
    w->m_pExternalButton[0]->click();
    EXPECT_EQ(w->GetExternal(HDROptionsWindow::EXTERNAL_EDITOR), program);
}

TEST_F(OptionsWindowTest, GetPathAnswersTypedExistingOrCurrentFolder)
{
    HDROptionsWindow* w = Start();
    // An empty entry stays empty, so a caller can tell that no folder is set, while a folder that
    // does not exist is replaced by the current one.
    const struct
    {
        QString typed, expected;
    } cases[] = {
        {QString(), QString()},
        {home.path() + "/missing", QDir::currentPath()},
        {home.path(), home.path()},
    };
    for (const auto& c : cases)
    {
        w->m_pPathLineEdit[HDROptionsWindow::PATH_SERIES]->setText(c.typed);
        EXPECT_EQ(w->GetPath(HDROptionsWindow::PATH_SERIES), c.expected) << c.typed.toStdString();
    }
}

TEST_F(OptionsWindowTest, LuminanceWeightsStayNormalisedAndFollowPresetsAndSca)
{
    HDROptionsWindow* w = Start();
    // Manual weights need the automatic mode off; with it off the presets become available and the
    // per-pixel box is locked.
    w->SetLuminanceAutoMode(false, false);
    EXPECT_FALSE(OptionsWindowState().bLuminanceAuto.load());
    EXPECT_TRUE(w->m_pLuminancePresetsComboBox->isEnabled());
    EXPECT_FALSE(w->m_pLuminanceAutoPerPixelCheckBox->isEnabled());

    struct Case
    {
        int r, g, b;      // slider values before red moves to r
        float eg, eb;     // green and blue afterwards
    };
    // Red keeps its value and the other two share the rest. For 40, 0, 0 there is no ratio to
    // keep, so 60 is split into 0.3 and 0.3. For 50, 25, 25 the sum is already 100 and nothing
    // moves.
    for (const Case& c : {Case{40, 0, 0, 0.3f, 0.3f}, Case{50, 25, 25, 0.25f, 0.25f}})
    {
        w->m_pLuminanceGSlider->SetValueInt(c.g);
        w->m_pLuminanceBSlider->SetValueInt(c.b);
        w->m_pLuminanceRSlider->SetValueInt(c.r);
        // Sent only after all three sliders are set, because the handler works from the values of
        // the other two as well.
        w->m_pLuminanceRSlider->EmitValueUpdated();
        EXPECT_NEAR(w->m_pLuminanceGSlider->GetValueF(), c.eg, 1e-6f);
        EXPECT_NEAR(w->m_pLuminanceBSlider->GetValueF(), c.eb, 1e-6f);
        EXPECT_NEAR(w->m_pLuminanceRSlider->GetValueF(), c.r / 100.0f, 1e-6f);
        // Moving a slider puts the presets box back to its first entry, as the weights no longer
        // have to match a preset.
        EXPECT_EQ(w->m_pLuminancePresetsComboBox->currentIndex(), 0);
        // The model reads the weights from the record, never from the sliders.
        EXPECT_NEAR(OptionsWindowState().fLuminanceR.load(), c.r / 100.0f, 1e-6f);
        EXPECT_NEAR(OptionsWindowState().fLuminanceG.load(), c.eg, 1e-6f);
    }
    EXPECT_FALSE(w->m_pLuminanceGrayLabel->pixmap().isNull());
    EXPECT_NE(w->m_puiLuminanceColorBuffer, nullptr);

    // SDTV as far as the slider steps allow; the box stays until a slider moves.
    w->m_pLuminancePresetsComboBox->setCurrentIndex(2);
    // The SDTV weights 0.299, 0.587 and 0.114 become 0.30, 0.59 and 0.11 in steps of one
    // hundredth, and these still add up to 1.
    EXPECT_NEAR(w->m_pLuminanceRSlider->GetValueF(), 0.30f, 1e-6f);
    EXPECT_NEAR(w->m_pLuminanceGSlider->GetValueF(), 0.59f, 1e-6f);
    EXPECT_NEAR(w->m_pLuminanceBSlider->GetValueF(), 0.11f, 1e-6f);
    EXPECT_EQ(w->m_pLuminancePresetsComboBox->currentIndex(), 2);
    w->SetLuminanceRGBBySliderValues();
    float r = 0, g = 0, b = 0;
    RV_UI_GetLuminanzConvRGB(&r, &g, &b);
    // Read back from the engine, so this checks what was passed on and not just what the sliders
    // show.
    EXPECT_NEAR(r + g + b, 1.0f, 1e-5f);
    EXPECT_NEAR(g, 0.59f, 1e-5f);

    // Turning SCA on selects Linear; turning it off also ends supersampling.
    w->m_pLuminanceAutoCheckBox->setChecked(true);
    // setChecked() does not emit clicked(), so the handler is called directly here; the same holds
    // for the other box changes in this test.
    w->luminanceAutoCheckBoxClicked();
    EXPECT_EQ(w->m_pLuminancePresetsComboBox->currentIndex(), 1);
    EXPECT_FALSE(w->m_pLuminancePresetsComboBox->isEnabled());
    w->m_pLuminanceAutoPerPixelCheckBox->setChecked(true);
    w->luminanceAutoPerPixelCheckBoxClicked();
    EXPECT_EQ(RV_UI_GetAdaptiveLumPerPixelMode(), HDROptionsWindow::iADAPTIVE_LUM_PER_PIXEL_ON);
    w->m_pLuminanceAutoCheckBox->setChecked(false);
    w->luminanceAutoCheckBoxClicked();
    // The per-pixel mode needs the automatic one, so its box and the engine's value are both
    // cleared with it.
    EXPECT_FALSE(w->m_pLuminanceAutoPerPixelCheckBox->isChecked());
    EXPECT_EQ(RV_UI_GetAdaptiveLumPerPixelMode(), 0);
    EXPECT_FALSE(OptionsWindowState().bLuminanceAuto.load());
}

TEST_F(OptionsWindowTest, LanguageListShowsPresentTranslationsAndWarnsOnUserChange)
{
    struct Case
    {
        QStringList present;
        QStringList names, codes;
    };
    // When no translation is present the list offers English GB instead of staying empty, so there
    // is an entry to select.
    const Case cases[] = {
        {{"de_DE", "fr_FR"}, {"Deutsch", "French"}, {"de_DE", "fr_FR"}},
        {{}, {"English GB"}, {"en_GB"}},
    };
    for (const Case& c : cases)
    {
        window.reset();
        questions.clear();
        // Has to be installed before Start(), because the list is filled while the window is
        // built.
        HDROptionsWindow::SetLocaleAvailability([&c](const QString& l) { return c.present.contains(l); });
        HDROptionsWindow* w = Start();
        QStringList names, codes;
        for (int i = 0; i < w->m_pLanguageComboBox->count(); ++i)
        {
            names << w->m_pLanguageComboBox->itemText(i);
            codes << w->m_pLanguageComboBox->itemData(i).toString();
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(codes, c.codes);
        // Filling the list and selecting the current language are not user changes and must not
        // warn.
        EXPECT_TRUE(questions.isEmpty());
    }
    // de_DE is current; choosing French warns once.
    window.reset();
    HDROptionsWindow::SetLocaleAvailability([](const QString& l) { return l == "de_DE" || l == "fr_FR"; });
    HDROptionsWindow* w = Start();
    EXPECT_EQ(w->m_pLanguageComboBox->currentIndex(), 0);
    w->m_pLanguageComboBox->setCurrentIndex(1);
    EXPECT_EQ(questions, QStringList{"Erfordert einen Neustart des Programms."});
}

TEST_F(OptionsWindowTest, LiveControlsPassTheirValueAtOnce)
{
    HDROptionsWindow* w = Start();
    w->m_pCompressionSlider->SetValueInt(4);
    // Setting the value and then emitting the update stands for a slider moved by the user.
    w->m_pCompressionSlider->EmitValueUpdated();
    EXPECT_EQ(RV_UI_GetCompressionLevel(), 4);
    w->m_pTM3dRSlider->SetValueInt(10);
    w->m_pTM3dRSlider->EmitValueUpdated();
    EXPECT_EQ(RV_UI_GetTM3dIterations(), 10);
    w->m_pUndoSaveCheckBox->setChecked(false);
    w->UndoSaveChanged();
    // The first-start test finds mode 1 here, so 0 shows that the handler alone reached the
    // engine, without a save.
    EXPECT_EQ(RV_UI_GetSaveTimeLineMode(), 0u);

    // Preview buttons exclude each other and lock the size; the engine hears only on saving.
    const int before = RV_UI_GetPreviewScaleMode();
    QTest::mouseClick(w->m_pPreviewFullButton, Qt::LeftButton);
    QTest::mouseClick(w->m_pPreviewFastButton, Qt::LeftButton);
    // The second click has switched the first button off; the size stays locked because one of the
    // two is still on.
    EXPECT_FALSE(w->m_pPreviewFullButton->isChecked());
    EXPECT_FALSE(w->m_pPreviewSizeSpinBox->isEnabled());
    EXPECT_EQ(RV_UI_GetPreviewScaleMode(), before);
    w->applyClicked();
    // Saving derives the mode from the buttons, and the fast one stands for 2.
    EXPECT_EQ(RV_UI_GetPreviewScaleMode(), 2);
    // A second click on the active button switches it off, which is allowed here, and unlocks the
    // size again.
    QTest::mouseClick(w->m_pPreviewFastButton, Qt::LeftButton);
    EXPECT_TRUE(w->m_pPreviewSizeSpinBox->isEnabled());

    // The sample rate is one choice; the two highest warn once per click.
    w->m_pSampleRateExtremeButton->click();
    w->m_pSampleRateUltimateButton->click();
    w->m_pSampleRateHighButton->click();
    // One message for each of the first two clicks and none for the third, in the order of the
    // clicks.
    EXPECT_EQ(questions, (QStringList{"Achtung: Abtastdichte Stufe 5", "Achtung: Abtastdichte Stufe 6"}));
    EXPECT_TRUE(w->m_pSampleRateHighButton->isChecked());
    EXPECT_FALSE(w->m_pSampleRateUltimateButton->isChecked());
}

TEST(PlatformLayer, LauncherPassesArgumentsUnchangedAndDiskSpaceIsReal)
{
    QList<Platform::SLaunchRequest> seen;
    // The handler takes the place of the real program start, so nothing runs and the request can
    // be examined.
    Platform::SetLaunchHandler([&](const Platform::SLaunchRequest& r) {
        seen << r;
        return true;
    });
    // Blanks, a semicolon, a command substitution and quotes would be split or expanded by a
    // shell. Each has to arrive as one unchanged list element.
    const QStringList args = {"a file; rm -rf ~", "$(echo x)", "\"quoted\""};
    EXPECT_TRUE(Platform::Launch({"/usr/bin/editor", args, QString(), {}}));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].arguments, args);
    // Back to the real start, which the next two calls use: an empty program name and a path that
    // does not exist must both return false. It also drops the handler's reference to the local
    // list.
    Platform::SetLaunchHandler(nullptr);
    EXPECT_FALSE(Platform::Launch({QString(), {}, QString(), {}}));
    EXPECT_FALSE(Platform::Launch({"/nonexistent/program-xyz", {}, QString(), {}}));

    // The provider was reset by the other tests' TearDown, so this asks the real system. The
    // folder does not exist, so the answer has to come from an existing folder above it.
    const Platform::SDiskSpace space = Platform::DiskSpaceInGiB(QDir::tempPath() + "/not/yet/there/");
    EXPECT_GT(space.totalGiB, 0.0);
    EXPECT_GE(space.freeGiB, 0.0);
    EXPECT_LE(space.freeGiB, space.totalGiB);
}
}  // namespace
