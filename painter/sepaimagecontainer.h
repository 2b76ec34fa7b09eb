// The selective painter's composite images: up to four 16-bit RGB pictures,
// one per composite mask slot, at the resolution of the photograph being
// painted. The mask controls load a picture into the buffer of the selected
// composite slot and mark it occupied; the painter hands the buffers to the
// engine; the window saves, loads, rotates, flips, mirrors and crops them.
//
// Structures (the four slot buffers and a fallback, with their records) live
// from construction to destruction; images (their pixel data) are created at
// a resolution and destroyed again. Only slot indices whose composite
// sub-type is enabled take part in creation, saving, loading and the
// transforms.
//
// Settings (in the caller's group of the painter's ini file): the key
// "CompositeImageResolution" (a size) and the groups Image_Composite_00 ..
// Image_Composite_03 with "bOccupied". Buffer files: CompositeImage00.dat ..
// CompositeImage03.dat in the painter's folder, 6 bytes per pixel, one per
// occupied image (format in painter/sepabuffercontainer.h).
//
// tCreateImages, tInit, tSave and tLoad throw (Helper::CExceptionInvalidParameter,
// CSePa_ExceptionImagesNotAvailable, Helper::CExceptionIOFailure); nothing is
// caught here. GUI thread only.
#pragma once

#include "painter/sepabuffercontainer.h"

#include <QObject>

class QSettings;

using CSePa_ImageBuffer = CSePa_Buffer<Helper::CRGB48Buffer>;

class CSePa_ImageContainer : public QObject, public CSePa_BufferContainer<CSePa_ImageBuffer>
{
    Q_OBJECT

public:
    static const QString ID_COMPOSITE_RESOLUTION;  // "CompositeImageResolution"
    static const QString ID_COMPOSITE_IMAGE;       // "CompositeImage"
    static constexpr unsigned uiNUM_IMAGES = 4;

    // The window is the owner and the QObject parent.
    CSePa_ImageContainer(ISePa_Window* owner, QObject* parent);
    ~CSePa_ImageContainer() override;

    // Creates the images of every enabled slot at the size; images that
    // already have it keep their content and flags. Throws for a size below
    // 1 x 1 (when a slot is enabled), leaving the container not created.
    void tCreateImages(const Helper::CSize& size);
    void DestroyImages();
    // Throws CSePa_ExceptionImagesNotAvailable when not created, and
    // Helper::CExceptionInvalidParameter for an empty resolution.
    void tInit();
    void Exit() { m_bInitialised = false; }
    void Reset() { m_bInitialised = false; }
    bool IsInitialised() const { return m_bInitialised; }

    // The composite buffer of slot 0..3 of a created container (enabled or
    // not, with or without data); else the emptied fallback buffer.
    CSePa_ImageBuffer& AccessCompositeImage(unsigned index);

    // "<folder>/<name><index, at least 2 digits>.dat"
    QString FilePath(const QString& folder, const QString& name, unsigned index) const;

    void tSave(QSettings& settings, const QString& folder) const;
    void tLoad(QSettings& settings, const QString& folder);

protected:
    void tPerformCrop(const Helper::CRect& rect, CSePa_ImageBuffer& scratch) override;
    void tPerformMirror(CSePa_ImageBuffer& scratch) override;
    void tPerformFlip(CSePa_ImageBuffer& scratch) override;
    void tPerformRotateLeft(CSePa_ImageBuffer& scratch) override;
    void tPerformRotateRight(CSePa_ImageBuffer& scratch) override;

private:
    void CreateStructures();
    void DestroyStructures();
    void tPerformTask(ETask task, const Helper::CRect& rect, CSePa_ImageBuffer& scratch);
    static bool isEnabled(unsigned index);

    bool m_bInitialised = false;
    CSePa_ImageBuffer* m_apCompositeImage[uiNUM_IMAGES] = {};
    CSePa_ImageBuffer* m_pFallbackImage = nullptr;
};
