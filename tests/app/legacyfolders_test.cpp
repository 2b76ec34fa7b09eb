// The program's folders in the XDG data folder, and the folders an earlier
// version made in the home folder: used where they are until the user agrees
// to move them; "Nein" is remembered.
#include "app/hdrlegacyfolders.h"
#include "services/hdrfolders.h"
#include "tests/support/harness.h"
#include "widgets/hdrdialogservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using hdrtest::readFile;
using hdrtest::writeFile;

namespace
{
struct Answers
{
    explicit Answers(QMessageBox::StandardButton button)
    {
        HDRDialogService::SetMessageAnswerer([this, button](const HDRDialogService::SMessageRequest& r) {
            asked << r.title;
            return button;
        });
    }
    ~Answers() { HDRDialogService::SetMessageAnswerer(nullptr); }
    QStringList asked;
};
}  // namespace

TEST(Folders, NewFoldersLieInTheXdgDataFolder)
{
    hdrtest::TempHome home;
    const QString data = home.path() + QStringLiteral("/.local/share");
    EXPECT_EQ(HDRFolders::DataHomeFolder(), data);
    EXPECT_EQ(HDRFolders::UserDataFolder(), data + QStringLiteral("/HDR Tessaly 3/"));
    EXPECT_EQ(HDRFolders::FamilyFolder(), data + QStringLiteral("/Tessaly Series/"));
    EXPECT_TRUE(HDRFolders::LegacyFoldersInUse().isEmpty());
    EXPECT_FALSE(HDRLegacyFolders::ShouldOffer());

    // XDG_DATA_HOME moves them; a relative value is ignored, as the standard says.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
    EXPECT_EQ(HDRFolders::UserDataFolder(), home.path() + QStringLiteral("/data/HDR Tessaly 3/"));
    qputenv("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(HDRFolders::DataHomeFolder(), data);
    qunsetenv("XDG_DATA_HOME");
}

TEST(Folders, EarlierFoldersStayInUseUntilTheUserAgreesToMoveThem)
{
    for (const bool agree : {false, true})
    {
        SCOPED_TRACE(agree);
        hdrtest::TempHome home;
        const QString oldUser = home.path() + QStringLiteral("/HDR Tessaly 3/");
        const QString oldFamily = home.path() + QStringLiteral("/Tessaly Series/");
        const QString newUser = home.path() + QStringLiteral("/.local/share/HDR Tessaly 3/");
        writeFile(oldUser + QStringLiteral("language.ini"), "[General]\nlocale=fr_FR\n");
        writeFile(oldFamily + QStringLiteral("HDR Tessaly 3.ini"), "x");

        // Read where they are, nothing moved before the question.
        EXPECT_EQ(HDRFolders::UserDataFolder(), oldUser);
        EXPECT_EQ(HDRFolders::FamilyFolder(), oldFamily);
        EXPECT_EQ(HDRFolders::LegacyFoldersInUse(), QStringList({oldUser, oldFamily}));
        ASSERT_TRUE(HDRLegacyFolders::ShouldOffer());

        Answers answers(agree ? QMessageBox::Yes : QMessageBox::No);
        EXPECT_EQ(HDRLegacyFolders::OfferMove(), agree);
        EXPECT_EQ(answers.asked.size(), 1);
        if (agree)
        {
            EXPECT_FALSE(QFileInfo::exists(oldUser));
            EXPECT_FALSE(QFileInfo::exists(oldFamily));
            EXPECT_EQ(HDRFolders::UserDataFolder(), newUser);
            EXPECT_EQ(readFile(newUser + QStringLiteral("language.ini")), "[General]\nlocale=fr_FR\n");
            EXPECT_EQ(readFile(HDRFolders::FamilyFolder() + QStringLiteral("HDR Tessaly 3.ini")), "x");
        }
        else
        {
            EXPECT_EQ(HDRFolders::UserDataFolder(), oldUser);
            EXPECT_EQ(readFile(oldUser + QStringLiteral("language.ini")), "[General]\nlocale=fr_FR\n");
            EXPECT_FALSE(QFileInfo::exists(newUser));
        }
        // Either way the question does not come again.
        EXPECT_FALSE(HDRLegacyFolders::ShouldOffer());
        EXPECT_FALSE(HDRLegacyFolders::OfferMove());
        EXPECT_EQ(answers.asked.size(), 1);
    }
}

TEST(Folders, AMoveThatCannotHappenLeavesTheFoldersInUseAndSaysSo)
{
    hdrtest::TempHome home;
    const QString oldUser = home.path() + QStringLiteral("/HDR Tessaly 3/");
    writeFile(oldUser + QStringLiteral("options.ini"), "kept");
    // A file where the data folder should be: no folder can be made there.
    writeFile(home.path() + QStringLiteral("/.local/share"), "in the way");
    Answers answers(QMessageBox::Yes);
    EXPECT_FALSE(HDRLegacyFolders::OfferMove());
    EXPECT_EQ(answers.asked.size(), 2);  // the question, then the failure
    EXPECT_EQ(HDRFolders::UserDataFolder(), oldUser);
    EXPECT_EQ(readFile(oldUser + QStringLiteral("options.ini")), "kept");
}
