// The main window. For now the frame that the application object talks to:
// files handed over from outside and the recovery project of the crash guard.
#pragma once

#include <QMainWindow>
#include <QString>

#include <FreeImage.h>

struct SCropData;

class HDRMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit HDRMainWindow(const QString& receivedMessage = QString(), QWidget* parent = nullptr);
    ~HDRMainWindow() override;

    // A file handed to the program from outside (image, project, RAW or list-import file).
    virtual void InterpretReceivedMessage(const QString& path);
    // Saves the current work as a project; false when there is nothing that can be saved.
    virtual bool SaveProjectFromFilePath(const QString& path);
    // The user data folder "HDR Tessaly 3" in the home folder, with a trailing "/".
    static QString UserDataPath();

    QString LastReceivedMessage() const { return m_sLastReceived; }

    // Saving images (hdrmainwindowsaving.cpp): the model's image file writer
    // (model/imagefilewriter.h) with the program's current save settings.
    static void SaveImageFile(const QString& path, const unsigned short* image, int quality, bool exposureStage,
                              int width, int height, const QString& metadataSource, const SCropData* crop);
    static void SaveImageFileFromFiBitmap(const QString& path, int width, int height, FIBITMAP* bitmap);
    static void SaveJpgImageFileSimple(const QString& path, const unsigned short* image, int quality, int width,
                                       int height);
    static void SaveJpgImageFileToMemorySimple(FIMEMORY* memory, const QString& path, const unsigned short* image,
                                               int quality, int width, int height);
    static void add_tag(FREE_IMAGE_MDMODEL model, FIBITMAP* bitmap, const char* key, const char* value);
    static void add_tags(FIBITMAP* bitmap);
    static void SetFreeImageDpi(FIBITMAP* bitmap, int dpi);

private:
    QString m_sLastReceived;
};

extern HDRMainWindow* g_pHDRMainWindow;
