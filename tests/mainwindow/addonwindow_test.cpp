#include "mainwindow/hdraddonwindow.h"

#include "model/addons.h"
#include "engine/core/RV_diagnostics.h"
#include "tests/support/diagnostics_capture.h"
#include "tests/support/harness.h"
#include "widgets/hdrdialogservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using hdrtest::writeFile;

namespace
{
using HDRDialogService::SFileRequest;
using HDRDialogService::SQuestionRequest;

QByteArray packageText(const QByteArray& build)
{
    return "[Addon]\nname=Kit\nfamily=0\nhash=" + QByteArray::number(HDRAddons::kAddonMarker) +
           "\nmajorversion=3\nminorversion=34\nbuildversion=" + build + "\nppxml=kit.xml\nxml=xml\n";
}

// Answers the window's dialogs from queues and records every request.
class AddonWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HDRDialogService::SetFileAnswerer([this](const SFileRequest& r) {
            files.append(r);
            return fileAnswers.isEmpty() ? QStringList() : QStringList{fileAnswers.takeFirst()};
        });
        HDRDialogService::SetQuestionAnswerer([this](const SQuestionRequest& r) {
            boxes.append(r);
            return yesAnswer;
        });
        writeFile(src.path() + "/kit.tsaddon", packageText("2375"));
        writeFile(src.path() + "/xml/kit.xml", "<operators/>");
        writeFile(src.path() + "/new.tsaddon", packageText("2376"));
    }
    void TearDown() override
    {
        HDRDialogService::SetFileAnswerer(nullptr);
        HDRDialogService::SetQuestionAnswerer(nullptr);
    }
    QString userData() const { return QDir::homePath() + QStringLiteral("/.local/share/HDR Tessaly 3/"); }

    hdrtest::TempHome home;
    QTemporaryDir src;
    QWidget mainWindow;
    QList<SFileRequest> files;
    QStringList fileAnswers;
    QList<SQuestionRequest> boxes;
    bool yesAnswer = false;
};

TEST_F(AddonWindowTest, ImportDialogAndBoxes)
{
    writeFile(userData() + "lastsaveformat.ini", "[General]\nlastDialogPath=/start/here\n");
    CAddons addons(userData());
    HDRAddonWindow window(&mainWindow, &addons);

    window.importAddonClicked();  // cancelled
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].caption, QStringLiteral("Addon importieren"));
    EXPECT_EQ(files[0].directory, QStringLiteral("/start/here"));
    EXPECT_EQ(files[0].filter, QStringLiteral("tessaly Addon (*.tsaddon)"));
    EXPECT_EQ(files[0].parent, &mainWindow);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(userData() + "Addons"));

    fileAnswers = {src.path() + "/new.tsaddon"};
    window.importAddonClicked();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Warnung"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Dieses Addon benötigt mindestens die Programmversion V3.34.2376\r\n\r\n"
                                            "Ihre Programmversion ist V3.34.02375"));
    EXPECT_TRUE(boxes[0].yesText.isEmpty());
    EXPECT_EQ(boxes[0].noText, QStringLiteral("Ok"));
    EXPECT_EQ(boxes[0].styleSheet, QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
    EXPECT_TRUE(addons.ImportedAddons().isEmpty());

    writeFile(src.path() + "/other.tsaddon", packageText("1"));
    window.AddonImport(src.path() + "/kit.tsaddon");
    window.AddonImport(src.path() + "/other.tsaddon");
    window.AddonImport(src.path() + "/kit.tsaddon");
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[1].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[1].title, QStringLiteral("Addon importiert"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Das Addon wurde erfolgtreich importiert.\r\n\r\n\r\nNEUSTART erforderlich:"
                                            "\r\n\r\nUm das Addon nutzen zu können, schließen Sie bitte das Programm "
                                            "und starten es erneut."));
    EXPECT_EQ(addons.ImportedAddons(), (QStringList{"other.tsaddon", "kit.tsaddon"}));
    EXPECT_TRUE(QFileInfo::exists(userData() + "Addons/xml/kit.xml"));

    writeFile(src.path() + "/bad.tsaddon", "[Addon]\nfamily=-1\n");
    window.AddonImport(src.path() + "/bad.tsaddon");
    EXPECT_EQ(boxes.last().text, QStringLiteral("Dieses Addon ist nicht kompatibel zu VERSION_NAME VERSION_VIREO"));
    window.AddonImport(QString());
    EXPECT_EQ(boxes.size(), 5);
}

TEST_F(AddonWindowTest, RemovalAsksAndDeletesOnYes)
{
    {
        CAddons addons(userData());
        addons.Import(src.path() + "/kit.tsaddon");
        HDRAddonWindow window(&mainWindow, &addons);
        window.removeAddonClicked();  // imported in this run: nothing to remove yet
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Es konnten keine importierten Addons gefunden werden."));
        EXPECT_TRUE(files.isEmpty());
    }
    boxes.clear();
    CAddons addons(userData());
    addons.LoadAllInformation();
    HDRAddonWindow window(&mainWindow, &addons);

    window.removeAddonClicked();  // dialog cancelled
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].caption, QStringLiteral("Addon entfernen"));
    EXPECT_EQ(files[0].directory, userData() + "Addons/");
    EXPECT_TRUE(boxes.isEmpty());

    // Chosen from anywhere: the name decides. "Nein" keeps everything.
    fileAnswers = {QStringLiteral("C:\\somewhere\\kit.tsaddon")};
    window.removeAddonClicked();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[0].title, QStringLiteral("Addon entfernen"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("kit.tsaddon\r\n\r\nWollen Sie das Addon wirklich entfernen?"));
    EXPECT_EQ(boxes[0].yesText, QStringLiteral("Ja"));
    EXPECT_EQ(boxes[0].noText, QStringLiteral("Nein"));
    EXPECT_TRUE(QFileInfo::exists(userData() + "Addons/kit.tsaddon"));
    EXPECT_TRUE(addons.RemovedAddons().isEmpty());

    yesAnswer = true;
    fileAnswers = {userData() + "Addons/kit.tsaddon"};
    window.removeAddonClicked();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2].title, QStringLiteral("Addon entfernt"));
    EXPECT_EQ(boxes[2].text, QStringLiteral("Das Addon wurde erfolgtreich entfernt.\r\n\r\n\r\nNEUSTART erforderlich:"
                                            "\r\n\r\nDiese Erweiterung wird mit dem nächsten Start der "
                                            "Hauptanwendung wirksam."));
    EXPECT_FALSE(QFileInfo::exists(userData() + "Addons/kit.tsaddon"));
    EXPECT_FALSE(QFileInfo::exists(userData() + "Addons/xml/kit.xml"));
    EXPECT_EQ(addons.RemovedAddons(), QStringList{"kit.tsaddon"});

    // Still listed as active for this run, and as pending removal.
    yesAnswer = false;
    window.infoAddonClicked();
    EXPECT_EQ(boxes.last().title, QStringLiteral("Addon Information"));
    EXPECT_EQ(boxes.last().icon, QMessageBox::Information);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Addon -> Kit -  aktiv")));
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("kit.tsaddon - Deaktivierung")));
}
}  // namespace
