// The folders the tests read from: the source tree, its stored pictures and
// the real sample series. This is the one source of the test programs that is
// compiled with their paths (tests/CMakeLists.txt); every other test object is
// the same whichever folder the checkout lies in, so the compiler cache of one
// clone serves the next.
#include "tests/support/expectedpictures.h"
#include "tests/support/harness.h"

#include <QDir>

namespace hdrtest
{
QString sourceRoot()
{
    return QDir::cleanPath(QStringLiteral(HDR_TEST_SOURCE_DIR "/.."));
}

QString sourcePath(const QString& relativePath)
{
    return sourceRoot() + QLatin1Char('/') + relativePath;
}

QString expectedPicturesDir()
{
    return QStringLiteral(HDR_EXPECTED_PICTURES_DIR);
}

QString sharedDataDir()
{
    QString dir = qEnvironmentVariable("HDR_SHARED_DATA");
    if (dir.isEmpty())
        dir = QStringLiteral(HDR_SHARED_DATA_DIR);
    return QDir(dir).exists() ? QDir(dir).absolutePath() : QString();
}
}  // namespace hdrtest
