#include "engine/RV_engine.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QThread>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    const QString baseFolder = QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath();
    const QByteArray textures = QDir(baseFolder).filePath("textures").toUtf8();
    (void)textures;
    RV_UI_SetIdealThreadCount(QThread::idealThreadCount());

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("HDR Tessaly 3"));
    window.resize(1280, 800);
    window.show();
    const int result = app.exec();
    return result;
}
