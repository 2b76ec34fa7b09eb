// A presets dock over a small library in a temporary home and application
// base folder: shipped presets in <base>/settings, user presets in the user
// data folder. Dialogs are answered by the test; emitted apply requests are
// recorded.
#pragma once

#include "model/postprocessing.h"
#include "operators/hdrpresetsdockwidget.h"
#include "services/hdrfolders.h"
#include "tests/support/harness.h"
#include "widgets/hdrdialogservice.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace presettest
{
// Values for one preset ini file. The libraries fill it by position, so moving or inserting a
// field shifts the values of every entry; the last two fields have defaults and may be left out.
// writePreset turns it into text.
struct SPresetFile
{
    QString sName;  // file name
    QString sCategory;
    QString sDisplayName;
    QString sSearchTag;
    QString sKernel = QStringLiteral("RV_calcPixelSharpen");
    unsigned int uiTimeStamp = 1000;
};

// Writes a preset file with one operator (one slider at 0.5).
inline bool writePreset(const QString& path, const SPresetFile& p)
{
    // Opening fails if the folder does not exist, so the folder has to be made first. Truncate
    // drops whatever an earlier file of the same name held.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = "[General]\n";
    text += "TimeStamp=" + QByteArray::number(p.uiTimeStamp) + "\n";
    text += "DisplayName=" + p.sDisplayName.toUtf8() + "\n";
    text += "Category=" + p.sCategory.toUtf8() + "\n";
    // In Qt's ini format an unquoted comma separates list entries, so the quotes keep a tag such
    // as "Nebel, Herbst" one string.
    text += "SearchTag=\"" + p.sSearchTag.toUtf8() + "\"\n";
    text += "VersionMajor=3\nVersionMinor=34\nVersionBuild=2375\nVersionFamily=0\n\n";
    text += "[Operator_000000]\nKernel=" + p.sKernel.toUtf8() +
            "\nbActive=true\neType=1\nParameter_0\\eType=0\nParameter_0\\pfValues\\1\\uiValue=500\n"
            "Parameter_0\\pfValues\\size=1\n";
    // write() returns the bytes written or -1, so this one comparison catches both a short write
    // and an error.
    return file.write(text) == text.size();
}

// One recorded request. The pointers are those the signal carried; nothing here owns or frees
// them.
struct SApplied
{
    CPostProcessing* pPreset;
    HDRPresetGroupBox* pTile;
    int iKind;  // 0 apply (click), 1 preview, 2 apply (start over)
};

// Construction runs in a fixed order: folders, preset files, dialog answerers, then the dock,
// whose tiles exist as soon as it is built. The signal connections come last, so only requests
// emitted after construction are recorded. The lambdas capture this, so the object must stay where
// it was built.
class DockFixture
{
public:
    // The default library: three shipped presets (one names an unknown
    // kernel) and two user presets.
    static std::vector<std::pair<QString, SPresetFile>> DefaultLibrary()
    {
        // The first string of a pair picks the folder: "user" goes to the user folder, anything
        // else to the shipped one. The two user files have opposite orders by name and by time
        // stamp (000001 has 21, 000000 has 22), so a test can tell which of the two decides the
        // order of the tiles.
        return {
            {QStringLiteral("shipped"),
             {QStringLiteral("pp_v2_a_land.ini"), QStringLiteral("landscape"), QStringLiteral("Weite Sicht"),
              QStringLiteral("Nebel, Herbst"), QStringLiteral("RV_calcPixelSharpen"), 11}},
            {QStringLiteral("shipped"),
             {QStringLiteral("pp_v2_b_broken.ini"), QStringLiteral("natural"), QStringLiteral("Kaputt"), QString(),
              QStringLiteral("RV_calcPixelDoesNotExist"), 12}},
            {QStringLiteral("shipped"),
             {QStringLiteral("pp_v2_c_mono.ini"), QStringLiteral("monochrome"), QStringLiteral("Grau"),
              QStringLiteral("Herbst"), QStringLiteral("RV_calcPixelSharpen"), 13}},
            {QStringLiteral("user"),
             {QStringLiteral("pp_vu_000001.ini"), QStringLiteral("user"), QStringLiteral("Mein Abend"),
              QString(), QStringLiteral("RV_calcPixelSharpen"), 21}},
            {QStringLiteral("user"),
             {QStringLiteral("pp_vu_000000.ini"), QStringLiteral("user"), QStringLiteral("Zweiter"),
              QStringLiteral("Stadt"), QStringLiteral("RV_calcPixelSharpen"), 22}},
        };
    }

    explicit DockFixture(const std::vector<std::pair<QString, SPresetFile>>& library = DefaultLibrary())
    {
        // Must precede the creation of the dock, which finds its shipped presets through this
        // setting.
        HDRFolders::SetApplicationBaseFolder(base.path());
        QDir().mkpath(ShippedFolder());
        QDir().mkpath(UserFolder());
        for (const auto& entry : library)
            writePreset((entry.first == QLatin1String("user") ? UserFolder() : ShippedFolder()) + entry.second.sName,
                        entry.second);
        // answerYes is read when the question is asked, so a test can change it between two
        // dialogs.
        HDRDialogService::SetQuestionAnswerer([this](const HDRDialogService::SQuestionRequest& r) {
            questions << r.text;
            return answerYes;
        });
        // Message texts join the same list as the questions, which keeps the order in which
        // dialogs of both kinds appeared.
        HDRDialogService::SetMessageAnswerer([this](const HDRDialogService::SMessageRequest& r) {
            questions << r.text;
            return QMessageBox::Ok;
        });
        dock = std::make_unique<HDRPresetsDockWidget>(QStringLiteral("Voreinstellungen"), nullptr);
        // Two signals share the name updatePostProcessing; qOverload selects the one without the
        // bool, recorded as kind 0.
        QObject::connect(dock.get(),
                         qOverload<CPostProcessing*, HDRPresetGroupBox*>(&HDRPresetsDockWidget::updatePostProcessing),
                         [this](CPostProcessing* pp, HDRPresetGroupBox* tile) { applied.push_back({pp, tile, 0}); });
        QObject::connect(
            dock.get(),
            qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(&HDRPresetsDockWidget::updatePostProcessing),
            [this](CPostProcessing* pp, HDRPresetGroupBox* tile, bool preview) {
                // The three-argument signal gives kind 1 when its flag is true and kind 2 when it
                // is false.
                applied.push_back({pp, tile, preview ? 1 : 2});
            });
    }
    ~DockFixture()
    {
        // The dock goes first, while the answerers and recording lists it may still reach exist.
        // Leaving it to member destruction would end it only after the settings below were
        // cleared.
        dock.reset();
        HDRFolders::SetApplicationBaseFolder(QString());
        HDRDialogService::SetQuestionAnswerer(nullptr);
        HDRDialogService::SetMessageAnswerer(nullptr);
        // The constructor sets no file or input answerer; clearing them here keeps one installed
        // by a test from outliving the fixture.
        HDRDialogService::SetFileAnswerer(nullptr);
        HDRDialogService::SetInputAnswerer(nullptr);
    }

    // Ends in a slash because the constructor appends the bare file name.
    QString ShippedFolder() const { return base.path() + QStringLiteral("/settings/"); }
    static QString UserFolder() { return HDRFolders::UserDataFolder(); }

    // Returns the first tile with that display name, or null if there is none, so names in a test
    // library should be unique.
    HDRPresetGroupBox* tile(const QString& displayName) const
    {
        for (HDRPresetGroupBox* t : dock->Tiles())
            if (t->PostProcessing()->m_sDisplayName == displayName)
                return t;
        return nullptr;
    }
    // Keeps the order of Tiles(), so comparing the list checks the order as well as the content.
    QStringList names() const
    {
        QStringList list;
        for (HDRPresetGroupBox* t : dock->Tiles())
            list << t->PostProcessing()->m_sDisplayName;
        return list;
    }
    // Asks for the tile's filter state and not QWidget::isVisible(), which is false for every
    // child of a window that is not shown.
    QStringList visibleNames() const
    {
        QStringList list;
        for (HDRPresetGroupBox* t : dock->Tiles())
            if (t->IsFilterVisible())
                list << t->PostProcessing()->m_sDisplayName;
        return list;
    }
    // The index is not checked; it must be that of an existing category button.
    QString buttonText(int index) const { return dock->m_vCategoryButtons[index]->text(); }

    // Members are built in this order and destroyed in reverse, so the temporary home is in place
    // before the constructor body asks for the user folder and goes last.
    hdrtest::TempHome home;
    QTemporaryDir base;
    bool answerYes = true;
    QStringList questions;
    std::vector<SApplied> applied;
    std::unique_ptr<HDRPresetsDockWidget> dock;
};
}  // namespace presettest
