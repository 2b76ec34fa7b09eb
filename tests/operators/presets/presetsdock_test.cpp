// The presets dock: library order and the failed tile, filters, counts,
// search and tags, favourites, the project section and the preview ticks.
#include "tests/operators/presets/presetsfixture.h"

#include "model/postprocessing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

using presettest::DockFixture;

namespace
{
}  // namespace

TEST(PresetsDock, LibraryOrderCountsAndEnabledCategories)
{
    DockFixture f;
    // Shipped by name, then user by name; the failed tile keeps its place.
    EXPECT_EQ(f.names(), QStringList({"Weite Sicht", "Kaputt", "Grau", "Zweiter", "Mein Abend"}));
    HDRPresetGroupBox* broken = f.tile("Kaputt");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->IsLoadFailed());
    EXPECT_FALSE(broken->isVisibleTo(f.dock.get()));
    EXPECT_FALSE(broken->IsFilterVisible());
    EXPECT_TRUE(f.tile("Mein Abend")->IsUserPreset());
    EXPECT_FALSE(f.tile("Grau")->RenameButton()->isVisibleTo(f.tile("Grau")));
    EXPECT_TRUE(f.tile("Grau")->CopyButton()->isVisibleTo(f.tile("Grau")));

    EXPECT_EQ(f.buttonText(0), "Alle: 4");
    EXPECT_EQ(f.buttonText(1), "Benutzer: 2");
    EXPECT_EQ(f.buttonText(2), "Natürlich");  // only the failed preset is natural
    EXPECT_FALSE(f.dock->m_vCategoryButtons[2]->isEnabled());
    EXPECT_EQ(f.buttonText(4), "Landschaft: 1");
    EXPECT_TRUE(f.dock->m_vCategoryButtons[4]->isEnabled());
    EXPECT_FALSE(f.dock->m_vCategoryButtons[5]->isEnabled());  // Architektur
    EXPECT_FALSE(f.dock->m_vCategoryButtons[8]->isEnabled());  // no favourite yet
    EXPECT_TRUE(f.dock->IsFilterButtonChecked(0));
    EXPECT_EQ(f.visibleNames(), QStringList({"Weite Sicht", "Grau", "Zweiter", "Mein Abend"}));
    EXPECT_TRUE(f.applied.empty());  // construction applies nothing
}

TEST(PresetsDock, CategorySearchAndTags)
{
    DockFixture f;
    // Tags: the entries 0 and 1, the whole tag and its two words; "Herbst"
    // of the next preset adds nothing, "Stadt" one entry.
    EXPECT_EQ(f.dock->m_vTagList, QStringList({"", "", "Nebel, Herbst", "Nebel", "Herbst", "Stadt"}));
    EXPECT_EQ(f.dock->m_pFilterTagComboBox->currentIndex(), 1);

    // A category click applies the first visible preset when the selection is hidden.
    f.dock->SelectFilterButton(1);
    EXPECT_EQ(f.visibleNames(), QStringList({"Zweiter", "Mein Abend"}));
    ASSERT_EQ(f.applied.size(), 1u);
    EXPECT_EQ(f.applied[0].pTile, f.tile("Zweiter"));
    EXPECT_EQ(f.dock->GetSelectedPresetGroupBox(), f.tile("Zweiter"));

    // Typing under "Landschaft" switches to "Alle" without applying anything.
    f.dock->SelectFilterButton(4);
    EXPECT_EQ(f.dock->GetSelectedPresetGroupBox(), f.tile("Weite Sicht"));
    f.applied.clear();
    f.dock->m_pSearchLineEdit->setText(QStringLiteral("hERBST"));
    EXPECT_TRUE(f.dock->IsFilterButtonChecked(0));
    EXPECT_FALSE(f.dock->IsFilterButtonChecked(4));
    EXPECT_TRUE(f.applied.empty());
    // The search compares with the search tag too, ignoring case.
    EXPECT_EQ(f.visibleNames(), QStringList({"Weite Sicht", "Grau"}));
    EXPECT_EQ(f.dock->m_pSearchLineEdit->text(), "hERBST");
    EXPECT_EQ(f.dock->m_pFilterTagComboBox->currentIndex(), 0);  // the tag list matches exactly
    // And with the title ("Monochrom Grau" in German).
    f.dock->m_pSearchLineEdit->setText(QStringLiteral("mein"));
    EXPECT_EQ(f.visibleNames(), QStringList({"Mein Abend"}));

    // Choosing a tag sets the search text; "Alle" keeps it, another category clears it.
    f.dock->m_pFilterTagComboBox->setCurrentIndex(5);
    EXPECT_EQ(f.dock->m_pSearchLineEdit->text(), "Stadt");
    EXPECT_EQ(f.visibleNames(), QStringList({"Zweiter"}));
    f.dock->SelectFilterButton(0);
    EXPECT_EQ(f.dock->m_pSearchLineEdit->text(), "Stadt");
    f.dock->SelectFilterButton(6);
    EXPECT_TRUE(f.dock->m_pSearchLineEdit->text().isEmpty());
    EXPECT_EQ(f.dock->m_pFilterTagComboBox->currentIndex(), 1);
    EXPECT_EQ(f.visibleNames(), QStringList({"Grau"}));
}

TEST(PresetsDock, FavouritesFileIsPlainLinesAndIgnoresCaseVariants)
{
    DockFixture f;
    HDRPresetGroupBox* grau = f.tile("Grau");
    HDRPresetGroupBox* mine = f.tile("Mein Abend");
    const QString grauPath = grau->PostProcessing()->m_sSettingsPath;
    grau->FavouriteButton()->click();
    mine->FavouriteButton()->click();
    EXPECT_EQ(hdrtest::readFile(HDRPresetGroupBox::FavouritesFilePath()),
              (grauPath + "\n" + mine->PostProcessing()->m_sSettingsPath + "\n").toUtf8());
    EXPECT_TRUE(HDRPresetGroupBox::IsInFavouritesList(grauPath.toUpper()));
    ASSERT_TRUE(HDRPresetGroupBox::HandleFavouritesList(true, grauPath.toUpper()));
    EXPECT_EQ(hdrtest::readFile(HDRPresetGroupBox::FavouritesFilePath()).count('\n'), 2);
    // Unmarking removes exact matches only.
    ASSERT_TRUE(HDRPresetGroupBox::HandleFavouritesList(false, grauPath.toUpper()));
    EXPECT_TRUE(HDRPresetGroupBox::IsInFavouritesList(grauPath));

    EXPECT_TRUE(f.dock->m_vCategoryButtons[8]->isEnabled());
    EXPECT_EQ(f.buttonText(8), "Favouriten: 2");
    f.dock->SelectFilterButton(8);
    EXPECT_EQ(f.visibleNames(), QStringList({"Grau", "Mein Abend"}));
    // Unmarking under the favourites filter hides the tile at once.
    grau->FavouriteButton()->click();
    EXPECT_EQ(f.visibleNames(), QStringList({"Mein Abend"}));
    mine->FavouriteButton()->click();
    EXPECT_FALSE(f.dock->m_vCategoryButtons[8]->isEnabled());
    EXPECT_TRUE(f.dock->IsFilterButtonChecked(0));
}

TEST(PresetsDock, ProjectSectionKeysCopiesAndRepairs)
{
    DockFixture f;
    QTemporaryDir project;
    const QString data = project.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    HDRPresetGroupBox* grau = f.tile("Grau");
    HDRPresetGroupBox* mine = f.tile("Mein Abend");
    f.dock->SelectFilterButton(6);
    ASSERT_EQ(f.dock->GetSelectedPresetGroupBox(), grau);
    // Unsaved changes in a shipped and a user preset.
    grau->PostProcessing()->m_vOperators[0].vParameters[0].pfValues[0] = 0.9f;
    grau->ResetButton()->setEnabled(true);
    mine->PostProcessing()->m_vOperators[0].vParameters[0].pfValues[0] = 0.1f;
    mine->ResetButton()->setEnabled(true);
    {
        QFile stale(data + "/pp_v2_old.ini");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    const QString ini = project.filePath(QStringLiteral("p.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        f.dock->SaveProject(s, data);
    }
    {
        const QSettings s(ini, QSettings::IniFormat);
        EXPECT_EQ(s.value("PresetsDock/Selected").toInt(), 2);
        EXPECT_TRUE(s.contains("PresetsDock/ScrollVerPos"));
        EXPECT_TRUE(s.contains("PresetsDock/ScrollHorPos"));
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(s.value(QStringLiteral("Filter/Button%1").arg(i)).toBool(), i == 6) << i;
    }
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList({"pp_v2_c_mono.ini", "pp_vu_000001.ini"}));
    // The presets' own files are untouched.
    EXPECT_TRUE(hdrtest::readFile(grau->PostProcessing()->m_sSettingsPath).contains("uiValue=500"));

    // A second save without changes removes the earlier copies.
    mine->ResetButton()->setEnabled(false);
    {
        QSettings s(ini, QSettings::IniFormat);
        f.dock->SaveProject(s, data);
    }
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList({"pp_v2_c_mono.ini"}));
    // An empty data path deletes nothing anywhere.
    {
        QSettings s(ini, QSettings::IniFormat);
        f.dock->SaveProject(s, QString());
    }
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList({"pp_v2_c_mono.ini"}));

    // Loading into a fresh library restores the changed preset, the applied tile and the filter.
    grau->PostProcessing()->FromSettings();
    grau->ResetButton()->setEnabled(false);
    f.dock->SelectFilterButton(0);
    {
        QSettings s(ini, QSettings::IniFormat);
        f.dock->LoadProject(s, data);
    }
    EXPECT_FLOAT_EQ(grau->PostProcessing()->m_vOperators[0].vParameters[0].pfValues[0], 0.9f);
    EXPECT_TRUE(grau->ResetButton()->isEnabled());
    EXPECT_TRUE(grau->SaveButton()->isEnabled());
    EXPECT_EQ(grau->PostProcessing()->m_sSettingsPath, f.ShippedFolder() + "pp_v2_c_mono.ini");
    EXPECT_TRUE(grau->IsCalculated());
    EXPECT_EQ(f.dock->GetSelectedPresetGroupBox(), nullptr);
    EXPECT_TRUE(f.dock->IsFilterButtonChecked(6));
    EXPECT_EQ(f.visibleNames(), QStringList({"Grau"}));

    // Without this section: tile 0 applied, "Alle" shown; a saved favourites
    // filter without favourites shows "Alle" too.
    for (bool favourites : {false, true})
    {
        QSettings s(project.filePath(favourites ? "fav.ini" : "empty.ini"), QSettings::IniFormat);
        if (favourites)
            s.setValue("Filter/Button8", true);
        f.dock->LoadProject(s, project.filePath("none"));
        EXPECT_TRUE(f.dock->Tiles()[0]->IsCalculated());
        EXPECT_TRUE(f.dock->IsFilterButtonChecked(0)) << favourites;
        EXPECT_FALSE(f.dock->IsFilterButtonChecked(8));
        EXPECT_EQ(f.visibleNames().size(), 4);
    }
}

// A changed chain comes back from a project exactly, although a preset file
// keeps thousandths and no geometries: values between thousandths, a blend
// opacity, a geometry, and an operator the copy cannot read in between.
// An exact record that no longer matches its copy, a damaged one, or none
// (an earlier project) leaves the copy's values.
TEST(PresetsDock, ProjectCopiesComeBackExactly)
{
    struct SCase
    {
        const char* pcName;
        std::function<void(const QString& ini, const QString& copy)> fnChange;
        bool bFirstExact;
        bool bLastExact;
    };
    auto replaceIn = [](const QString& path, const QByteArray& from, const QByteArray& to) {
        QByteArray text = hdrtest::readFile(path);
        ASSERT_TRUE(text.contains(from)) << qPrintable(path);
        text.replace(from, to);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    const std::vector<SCase> cases = {
        {"as saved", [](const QString&, const QString&) {}, true, true},
        {"copy changed elsewhere",
         [&](const QString&, const QString& copy) { replaceIn(copy, "uiValue=563", "uiValue=700"); }, false,
         true},
        {"damaged record",
         [&](const QString& ini, const QString&) { replaceIn(ini, "Parameter_0=0 0.5625", "Parameter_0=0 x"); },
         false, true},
        {"earlier project",
         [](const QString& ini, const QString&) {
             QSettings s(ini, QSettings::IniFormat);
             s.remove("PresetsDock/ExactValues");
         },
         false, false},
    };
    for (const SCase& c : cases)
    {
        DockFixture f;
        QTemporaryDir project;
        const QString data = project.filePath(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkpath(data));
        HDRPresetGroupBox* grau = f.tile("Grau");
        CPostProcessing* pp = grau->PostProcessing();
        ASSERT_EQ(pp->m_vOperators.size(), 1u);
        SOperator first = pp->m_vOperators[0];
        first.vParameters[0].pfValues[0] = 0.5625f;
        SParameter blend;
        blend.eType = 5;
        blend.pfValues[0] = 2.0f;
        blend.pfValues[1] = 100.0f;
        first.vParameters.append(blend);
        SParameter geometry;
        geometry.eType = 6;
        for (int k = 0; k < 16; ++k)
            geometry.pfValues[k] = 0.0625f * (float)k + 0.0003f;
        first.vParameters.append(geometry);
        SOperator unknown = pp->m_vOperators[0];
        unknown.Kernel = QStringLiteral("RV_calcPixelDoesNotExist");
        SOperator last = pp->m_vOperators[0];
        last.vParameters[0].pfValues[0] = 0.1234f;
        pp->m_vOperators = {first, unknown, last};
        grau->ResetButton()->setEnabled(true);

        const QString ini = project.filePath(QStringLiteral("p.ini"));
        {
            QSettings s(ini, QSettings::IniFormat);
            f.dock->SaveProject(s, data);
        }
        c.fnChange(ini, data + QStringLiteral("/pp_v2_c_mono.ini"));
        // The copy stays a plain preset file.
        EXPECT_FALSE(hdrtest::readFile(data + QStringLiteral("/pp_v2_c_mono.ini")).contains("0.5625")) << c.pcName;

        pp->FromSettings();
        grau->ResetButton()->setEnabled(false);
        {
            QSettings s(ini, QSettings::IniFormat);
            f.dock->LoadProject(s, data);
        }
        ASSERT_EQ(pp->m_vOperators.size(), 2u) << c.pcName;
        const SOperator& a = pp->m_vOperators[0];
        const SOperator& b = pp->m_vOperators[1];
        if (c.bFirstExact)
        {
            ASSERT_EQ(a.vParameters.size(), 3) << c.pcName;
            for (int j = 0; j < 3; ++j)
            {
                EXPECT_EQ(a.vParameters[j].eType, first.vParameters[j].eType) << j;
                EXPECT_EQ(0, std::memcmp(a.vParameters[j].pfValues, first.vParameters[j].pfValues,
                                         sizeof a.vParameters[j].pfValues))
                    << j;
            }
        }
        else
        {
            // The copy's thousandths and no geometry.
            ASSERT_EQ(a.vParameters.size(), 2) << c.pcName;
            EXPECT_NE(a.vParameters[0].pfValues[0], 0.5625f) << c.pcName;
        }
        if (c.bLastExact)
        {
            EXPECT_EQ(b.vParameters[0].pfValues[0], 0.1234f) << c.pcName;
        }
        else
        {
            EXPECT_NEAR(b.vParameters[0].pfValues[0], 0.123f, 1e-6f) << c.pcName;
        }
    }
}

TEST(PresetsDock, StartingOverAppliesTheSelectionAndStopHelpersNest)
{
    DockFixture f;
    f.dock->SelectFilterButton(1);
    f.applied.clear();
    f.dock->m_iPendingScrollVer = 0;
    f.dock->CreateAllPreviews(true);
    // The selected tile's preview, then the selected preset on the result.
    ASSERT_EQ(f.applied.size(), 2u);
    EXPECT_EQ(f.applied[0].iKind, 1);
    EXPECT_EQ(f.applied[1].iKind, 2);
    EXPECT_EQ(f.applied[0].pTile, f.tile("Zweiter"));
    EXPECT_TRUE(f.tile("Zweiter")->IsPreviewDone());
    EXPECT_FALSE(f.tile("Grau")->IsPreviewDone());
    EXPECT_EQ(f.dock->m_iPendingScrollVer, -1);
    QTimer* timer = f.dock->PreviewTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 20);

    const int starts = f.dock->m_iTimerStarts;
    {
        const HDRPresetTimerStopHelper outer(f.dock.get());
        EXPECT_FALSE(timer->isActive());
        {
            const HDRPresetTimerStopHelper inner(f.dock.get());
            timer->start(20);  // a start inside is stopped by nothing else; only the count matters
            timer->stop();
        }
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(HDRPresetTimerStopHelper::Depth(), 1);
    }
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(f.dock->m_iTimerStarts, starts + 1);
    EXPECT_EQ(HDRPresetTimerStopHelper::Depth(), 0);

    f.dock->ClearAllPreviews();
    EXPECT_FALSE(timer->isActive());
}
