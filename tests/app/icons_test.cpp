// Every picture the program names in its sources exists among its resources:
// resource paths (":/…png", style-sheet urls included) and the theme names
// given to QIcon::fromTheme.
#include "tests/support/harness.h"
#include "widgets/hdricons.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(Icons, EveryPictureTheProgramNamesIsAResource)
{
    const QDir root(hdrtest::sourceRoot());
    // Takes the path out of its surroundings: "url(:/a/b.png)" gives ":/a/b.png". A path with a
    // placeholder such as "%1.png" does not match, because % is not in the character class.
    const QRegularExpression resource(QStringLiteral(R"re(:/[A-Za-z0-9_/.-]+\.png)re"));
    // Group 1 is the bare name, with or without the QStringLiteral wrapper. A name passed in a
    // variable is not found.
    const QRegularExpression theme(QStringLiteral(R"re(fromTheme\((?:QStringLiteral\()?"([^"]+)")re"));
    QSet<QString> resources, themeNames;
    int files = 0;
    for (const char* folder : {"app", "widgets", "views", "mainwindow", "operators", "raw", "batch", "painter",
                               "settings", "services", "model"})
    {
        QDirIterator it(root.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            const QString text = QString::fromUtf8(f.readAll());
            ++files;
            for (auto m = resource.globalMatch(text); m.hasNext();)
                resources << m.next().captured(0);
            for (auto m = theme.globalMatch(text); m.hasNext();)
                themeNames << m.next().captured(1);
        }
    }
    // With a wrong source root the iterators would find nothing and the loops below would pass
    // without checking a single name; these three checks prevent that.
    ASSERT_GT(files, 50);
    ASSERT_FALSE(resources.isEmpty());
    ASSERT_FALSE(themeNames.isEmpty());
    for (const QString& path : resources)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // A theme name "x" has to exist as ":/icons/silk/16x16/x.png"; other sizes are not looked at.
    for (const QString& name : themeNames)
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/icons/silk/16x16/%1.png").arg(name))) << name.toStdString();
}
