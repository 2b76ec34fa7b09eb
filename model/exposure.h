// Exposures: the images of a bracketed series as the HDR model holds them.
//
// IExposure holds an image as a full-size and a preview-size RGB16 buffer and
// makes pictures from them; CExposure adds the weight maps, metadata, flags
// and values of one exposure of a series; CExposureBatch is the variant of the
// batch window, which keeps only the maps of the size it works at.
#pragma once

#include <QMap>
#include <QPixmap>
#include <QString>

#include <FreeImage.h>

#include <atomic>

class CExposure;
class CExposureSeries;

class IExposure
{
public:
    IExposure();
    virtual ~IExposure();
    IExposure(const IExposure&) = delete;
    IExposure& operator=(const IExposure&) = delete;

    virtual bool CreateBuffer();
    virtual void ClearBuffer();

    // Fits a requested size into an image size, keeping the image's aspect.
    static bool GetScaledSize(int& width, int& height, unsigned int imageWidth, unsigned int imageHeight);
    // The same against the preview size in preview mode, else the full size.
    bool GetScaledSize(int& width, int& height) const;

    // Posts that the memory is not enough, with the picture's file name when it has one.
    void SendOutOfMemMessage() const;
    // The file name its messages name (none for a picture without a file).
    virtual QString MessageName() const { return QString(); }

    // Pictures (drawn into the shared display buffer, made into a pixmap on the GUI thread).
    static QPixmap CreatePixmap(const unsigned short* buffer, unsigned int width, unsigned int height,
                                unsigned int requestedWidth, unsigned int requestedHeight);
    QPixmap CreatePixmap(int requestedWidth, int requestedHeight);
    static QPixmap CreatePixmapWeighted(const unsigned short* buffer, unsigned int width, unsigned int height,
                                        unsigned int requestedWidth, unsigned int requestedHeight, float weight,
                                        CExposure* first, CExposure* second, CExposure* third);
    QPixmap CreatePixmapWeighted(int requestedWidth, int requestedHeight, float weight, CExposure* first,
                                 CExposure* second, CExposure* third);
    static QPixmap CreateHistogram(const unsigned short* buffer, unsigned int width, unsigned int height,
                                   unsigned int requestedWidth, unsigned int requestedHeight, bool luminance,
                                   bool red, bool green, bool blue, bool cumulative);
    QPixmap CreateHistogram(int requestedWidth, int requestedHeight, bool luminance, bool red, bool green,
                            bool blue, bool cumulative);

    // The buffer a picture of the given (fitted) size is drawn from.
    const unsigned short* PictureBuffer(int width, int height, unsigned int* bufferWidth,
                                        unsigned int* bufferHeight) const;

    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
    unsigned short* m_pusBuffer;
    unsigned int m_uiWidthPrev;
    unsigned int m_uiHeightPrev;
    unsigned short* m_pusBufferPrev;

    static std::atomic<unsigned int> m_uiInstances;  // exposures are made on loader threads too
    static unsigned char* sm_pbRGBA;
    static unsigned char sm_pbBackgroundColor[3];

    // Makes sure the display buffer holds at least width x height words.
    static bool EnsureDisplayBuffer(unsigned int width, unsigned int height);

private:
    static size_t sm_uiRGBABytes;
};

class CExposure : public IExposure
{
public:
    CExposure();
    ~CExposure() override;

    bool CreateBuffer() override;
    void ClearBuffer() override;
    QString MessageName() const override { return m_sFileName; }
    virtual bool Load(const QString& path, FIBITMAP* bitmap);
    virtual bool Prepare(FIBITMAP* bitmap, float previewLuminance);
    virtual bool ConvertToExposure(FIBITMAP*& bitmap, float previewLuminance);

    static QString ExtractFileName(const QString& path);
    void SetFilePath(const QString& path);
    // Loads the file again, scaled by the rules of `series` (the series that
    // holds this exposure; unscaled when null).
    bool Reload(CExposureSeries* series);
    // Computes this exposure's pixels from `source` at the given exposure value
    // (negative: the default 0.5), or turns it back into a file exposure of
    // `series` when `source` is null.
    bool Synthetic(CExposure* source, float value, CExposureSeries* series = nullptr);
    // Re-exposes both images from m_fExposureValue to `value` (0..1, 0.5 as shot).
    void ReExpose(float value);
    // Matches the brightness of a decoded RAW picture to its embedded
    // preview's average luminance (nothing when that is below 0 or unknown).
    void ReExposeRAWPrv(float previewLuminance);
    // Recomputes the preview size from the full size and allocates the
    // preview image and maps anew (the preview manual map zeroed).
    void RecalcPreview();

    // Conversion of any supported FreeImage bitmap into an RGB16 buffer:
    // 8-bit, 16-bit and float pictures, and scientific pictures of signed
    // 16-bit, 32-bit integers or doubles (normalised like float pictures).
    static void own_FreeImage_ConvertToRGB16(FIBITMAP* bitmap, unsigned short* destination, bool striped);
    // Whether the conversion takes the bitmap (complex pictures it does not).
    static bool IsConvertibleToRGB16(FIBITMAP* bitmap);

    // Metadata.
    using ExifMaps = QMap<unsigned int, QString>[2];
    ExifMaps* GetExif();
    void LoadExif();
    void ParseExif(FIBITMAP* bitmap);
    void ParseMetadata(FIBITMAP* bitmap, const char* title, FREE_IMAGE_MDMODEL model);
    void SetDateTime(FIBITMAP* bitmap);
    QString GetGPSWEvalue() const;
    QString GetGPSNSvalue() const;
    void SetISOSpeedRatings(int iso) { m_iISOSpeedRatings = iso; }
    void SetExposureTime(float seconds) { m_fExposureTime = seconds; }
    void SetCameraMaker(const QString& s) { m_sCameraMaker = s; }
    void SetCameraModel(const QString& s) { m_sCameraModel = s; }
    void SetDateTimeString(const QString& s) { m_sDateTime = s; }
    void SetDateTimeOriginalString(const QString& s) { m_sDateTimeOriginal = s; }
    void SetGPSData(const QString& latitudeRef, const QString& longitudeRef, const QString& latitude,
                    const QString& longitude);
    // Seconds since 1 January 1980 of a capture time, -1 outside 1980..2054.
    static qint64 SecondsSince1980(int year, int month, int day, int hour, int minute, int second);
    // The display text of an "ExposureTime" value and the seconds it stands for.
    static QString ExposureTimeText(const QString& value, float* seconds);

    // Whether the full-size manual weight map holds only zeros (nothing
    // painted, no ghosts found); the memory of its zeros is given back to the
    // system on the way (RV_ReleaseZeroPages), so an unpainted map costs
    // nothing until it is written. False without a map.
    bool ManualMapIsZero();

    // Pictures of the weight maps.
    QPixmap CreatePixmapFromWeightmap(int requestedWidth, int requestedHeight);

    // Transforms (all four image and manual-map buffers).
    void Flip();
    void Mirror();
    void RotateRight();
    void RotateLeft();
    void Resize(int left, int top, int right, int bottom, bool rebuildPreview);

    QString m_sFilePath;
    QString m_sFileName;
    ExifMaps m_mapExif;
    bool m_bExifLoaded;
    float m_fAvgLuminance;
    float m_fGlobalWeight;
    // Capture time in seconds since 1 January 1980; -1 unknown. 64-bit so that
    // dates after 2048 do not overflow.
    qint64 m_iDateTime;
    int m_iISOSpeedRatings;
    QString m_sCameraMaker;
    QString m_sCameraModel;
    float m_fExposureTime;
    QString m_sGPSLatitudeRef;
    QString m_sGPSLongitudeRef;
    QString m_sGPSLatitude;
    QString m_sGPSLongitude;
    QString m_sDateTime;
    QString m_sDateTimeOriginal;
    unsigned short* m_pusAWeight;
    unsigned short* m_pusMWeight;
    unsigned short* m_pusAWeightPrev;
    unsigned short* m_pusMWeightPrev;
    bool m_bMWeightCleared;
    bool m_bMaster;
    bool m_bDark;
    bool m_bFlat;
    bool m_bActive;
    bool m_bSynthetic;
    float m_fExposureValue;
    bool m_bSyntheticPreview;

protected:
    // Transforms one buffer of `channels` 16-bit values per pixel through `temp`.
    enum ETransform { eFLIP, eMIRROR, eROTATE_RIGHT, eROTATE_LEFT };
    static void TransformBuffer(unsigned short* buffer, unsigned short* temp, unsigned int width,
                                unsigned int height, int channels, ETransform transform);
    void Transform(ETransform transform);
    // Frees the preview image and maps and allocates them zeroed for `count`
    // pixels; false (after the out-of-memory message) when that fails.
    bool ReallocatePreviewBuffers(size_t count);
};

class CExposureBatch : public CExposure
{
public:
    CExposureBatch();
    ~CExposureBatch() override;

    bool CreateBuffer() override;
    void ClearBuffer() override;
    bool Load(const QString& path, FIBITMAP* bitmap) override;
    bool Prepare(FIBITMAP* bitmap, float previewLuminance) override;
    bool ConvertToExposure(FIBITMAP*& bitmap, float previewLuminance) override;
};
