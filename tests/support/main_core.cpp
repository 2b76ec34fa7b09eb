#include <QCoreApplication>
#include <gtest/gtest.h>

#include "tests/support/harness.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    hdrtest::installEngineEnvironment();
    return RUN_ALL_TESTS();
}
