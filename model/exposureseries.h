// The exposure series: the exposures of one bracketed series kept in order of
// brightness, the master (reference) exposure, the merge operator chosen for
// the series, the merged result at full and preview size, and a snapshot of
// everything that decides whether the merge has to be computed again.
//
// Every constructed series makes itself the current series g_pExposureSeries.
#pragma once

#include "engine/core/RV_records.h"
#include "model/exposure.h"
#include "model/hdroperatordockstate.h"
#include "model/project.h"

#include <QString>
#include <QVector>

class QIODevice;

struct SExposure;

class CExposureSeries : public IExposure, public IProject
{
public:
    // The user's loading paths stop at this many exposures.
    static constexpr int iMAX_EXPOSURES = 19;
    // The batch path appends while the list holds at most this many.
    static constexpr int iMAX_BATCH_APPEND = 32;
    // Memory reserve held while exposures are created.
    static constexpr size_t uiDUMMY_BUFFER_BYTES = 168000000;

    // The calculation-relevant state of a series.
    struct SState
    {
        SState();
        void Clear();
        void Remember(CExposureSeries* series);
        // True when the series still matches the recorded state.
        bool Compare(CExposureSeries* series);

        CExposure* m_apExposure[iMAX_EXPOSURES];
        float m_afAvgLuminance[iMAX_EXPOSURES];
        float m_afGlobalWeight[iMAX_EXPOSURES];
        bool m_abActive[iMAX_EXPOSURES];
        bool m_abMaster[iMAX_EXPOSURES];
        bool m_abSynthetic[iMAX_EXPOSURES];
        float m_afExposureValue[iMAX_EXPOSURES];
        QString m_sHDRKernel;
        float m_afHDRParams[10][256];
    };

    CExposureSeries();
    ~CExposureSeries() override;

    // Adding files: loads them in parallel (a file whose picture the caller
    // loaded already, m_pBitmap, is taken as it is; the series takes every
    // bitmap handed in and clears the record's pointer), matches their
    // sizes, prepares one exposure per file, chooses the master, sorts, adds
    // the automatic synthetic exposures, aligns and merges.
    void AddSeries(QVector<SExposure>& files);
    // Turns one loaded bitmap into a prepared exposure and appends it (the
    // series takes the bitmap). True when the series holds 19 exposures.
    bool Add(const SExposure& file);
    // Scales a loaded bitmap to the size the series works at: by fScale (> 0)
    // or the RAW development dialog's area percentage, within the size
    // limits, or to exactly iWidth x iHeight when both are at least 1.
    // Returns the bitmap to use; when that is a new one, the argument has
    // been unloaded.
    FIBITMAP* RescaleFreeImage(FIBITMAP* pBitmap, float fScale, int iWidth, int iHeight);
    // Whether the memory budget holds a series of `exposures` exposures of
    // width x height on its way to the merged picture, with a decoded picture
    // of bitsPerPixel on its way in. AddSeries asks it before a picture is
    // scaled, at the size the picture will have.
    static bool SeriesFitsMemory(double width, double height, int exposures, unsigned int bitsPerPixel);

    // The list.
    void AddExposure(CExposure* exposure);
    bool Exists(CExposure* exposure) const;
    void Remove(CExposure* exposure, bool bDelete, bool bForce);
    void SetMaster(CExposure* exposure);
    void UpdateMaster();
    void Sort();
    void ExchangeExposures(int i, int j);
    bool AddSynthetic(CExposure* exposure, float fValue, bool bAppend, bool bRecalcHDR);
    void UpdateSynthetics();
    int GetNumActive() const;
    QString GetFileName(int i) const;
    unsigned short* GetExposureBuffer(int i) const;
    unsigned short* GetAWeightBuffer(int i) const;
    unsigned short* GetMWeightBuffer(int i) const;
    void ClearManualWeightmaps();

    // Memory reserve (nested through a count).
    bool CreateDummyBuffer();
    void ClearDummyBuffer();
    void RemoveFullSizeBuffer();

    // The state snapshot.
    void RememberState();
    bool HasStateChanged(bool bClear);

    // The merge: forces the computation when the first argument is true; the
    // second is not used. False when it did nothing.
    bool HDR(bool bForce, bool bUnused);
    // What a merge reads of the docks' settings. The main window copies them
    // on the GUI thread before it starts a merge on its worker
    // (TakeMergeSettings), so the docks may change while the merge runs; the
    // next merge uses the copy once. A merge started without a copy reads the
    // records as they are.
    struct SMergeSettings
    {
        SHDROperatorDockState sDock;
        float fDeGhostBlend = 0.0f;
        bool bTaken = false;
    };
    void TakeMergeSettings();

    // Global HDR weights: mode 1 equal, 2 luminance, 3 congruence, 4 luminance
    // and congruence, 5 master dominant, 6 light dominant, 7 dark dominant.
    void CalcGlobalHDRWeights(int iMode);
    void CalcGlobalHDRWeightsEqual();
    void CalcGlobalHDRWeightsLuminance();
    void CalcGlobalHDRWeightsCongruence();
    void CalcGlobalHDRWeightsLuminanceCongruence();
    void CalcGlobalHDRWeightsMasterDominant();
    void CalcGlobalHDRWeightsLightDominant();
    void CalcGlobalHDRWeightsDarkDominant();
    // How well a candidate fits this series (higher is better); not added.
    float CalcCongruence(CExposure* candidate);

    // The project section: the keys of "ExposureSeries" and "Exposure%04i" and
    // the buffer files "CMap%04i.dat" (image) and "MWMap%04i.dat" (manual
    // weight map) in the data folder `path`, for the first iMAX_EXPOSURES
    // exposures. Loading checks the keys against the buffer files first and
    // refuses a damaged section with a message, the series left as it was;
    // otherwise the loaded exposures replace the series' exposures. Sizes are
    // checked against the buffer files and the memory budget before anything
    // is allocated; values that cannot be used are repaired with a message.
    void SaveProject(QSettings& settings, const QString& path) const override;
    void LoadProject(QSettings& settings, const QString& path) override;
    // The path of buffer file `pattern` (with one %04i) of exposure i.
    static QString BufferFilePath(const QString& folder, const char* pattern, int i);
    // One plain file name from a name read from outside (a project): the part
    // after the last "/" or "\\", without control characters; "." and ".."
    // become empty. Save and send-to names are built from such names only.
    static QString PlainFileName(const QString& name);

    // Buffer files of a project's data folder (class-wide; safe on the job
    // threads). The short forms take the engine's buffer compression switch
    // and level. Compressed files use Qt's zlib framing (4-byte big-endian
    // length, then the stream). Both return true on failure: the save when
    // the file could not be written completely (an earlier file of that name
    // is then kept), the load when the file is missing, not exactly uiSize
    // bytes (raw) or does not decompress to exactly uiSize bytes; nothing
    // beyond the file's data is read. A save writes through a temporary file
    // that is synced and renamed over path; a failure names the file and its
    // reason in *pFailure (when given).
    static bool SaveDataBuffer(const char* pData, size_t uiSize, const QString& path, QString* pFailure = nullptr);
    static bool SaveDataBuffer(const char* pData, size_t uiSize, const QString& path, bool bCompress, int iLevel,
                               QString* pFailure = nullptr);
    static bool LoadDataBuffer(char* pData, size_t uiSize, const QString& path);
    static bool LoadDataBuffer(char* pData, size_t uiSize, const QString& path, bool bCompressed);
    // Inflates the zlib stream that follows in `in` into exactly uiSize bytes
    // of pData, never writing more; true when the stream is intact and ends
    // exactly there.
    static bool InflateInto(QIODevice& in, char* pData, size_t uiSize);
    // Alignment of every exposure onto the master in passes of rotation,
    // shift, zoom, mesh detail and micro detail; pOnly restricts it to one
    // exposure (null: all). The last argument is not used.
    void Align(int iFirstDetailPass, bool bShift, bool bRotate, bool bZoom, bool bDetail,
               bool bMicroDetail, float fSearchRadius, float fAccuracy, bool bAutoCrop,
               int iResampleMode, bool bMultiPass, CExposure* pOnly, bool bUnused);
    // Alignment, exposure-latitude optimisation and de-ghosting as the RAW
    // development settings choose; the second argument goes to Align.
    void AlignAndOptimizeFromDialog(CExposure* pOnly, bool bUnused);
    // Automatic de-ghosting into the manual weight maps (strength 0..1).
    void CalcDeGhostWeights(float fStrength);
    // Re-exposes the exposures so that their luminances spread evenly.
    void OptimizeLatitudeExpose();
    // The engine's luminance weights from the master or the settings sliders.
    void CreateLuminanceRGBFromMaster();

    // RAW development with the RAW adjust window's record (48 values 0..1
    // and two flags, exposureseriesrawadjust.cpp). CalcRAWAdjustOnBuffer
    // develops pSource into pTarget (uiWidth x uiHeight RGB16; they may be
    // one buffer) with the fixed chain of operators, each step skipped while
    // its values are neutral; progress goes to iCategory (-1: none) within
    // [fStart, fStart + fRange], fCount being the number of buffers the
    // caller develops in a row. A null buffer does nothing. CalcRAWAdjust
    // develops every file exposure at full size, rebuilds its preview and
    // recomputes the synthetic exposures; the merged result is stale until
    // the next merge. CalcRAWAdjustMinimumSize shrinks a size, aspect kept,
    // to about the smallest one still above 160 x 120 (the RAW adjust
    // window's preview); a size not above it stays; null pointers are skipped.
    void CalcRAWAdjust(RV_RAWADJUST_DATA data);
    void CalcRAWAdjustOnBuffer(RV_RAWADJUST_DATA data, unsigned int uiWidth, unsigned int uiHeight,
                               unsigned short* pSource, unsigned short* pTarget, int iCategory, float fStart,
                               float fRange, float fCount);
    static void CalcRAWAdjustMinimumSize(unsigned int uiWidth, unsigned int uiHeight, unsigned int* puiWidth,
                                         unsigned int* puiHeight);

    // Transforms of every exposure at once (one job thread per exposure);
    // the series adopts the new size, the merged result is stale until the
    // next merge.
    void RotateRight();
    void RotateLeft();
    void Flip();
    void Mirror();
    // Crops every exposure to the columns [iLeft, iRight) and rows
    // [iTop, iBottom); with bWithPreview the preview images are rebuilt.
    // 0 on success; a rectangle that does not lie within the series changes
    // nothing and gives RV_ERR_WRONG_SIZE.
    int Resize(int iLeft, int iTop, int iRight, int iBottom, bool bWithPreview);
    // New preview size of every exposure and of the series after the
    // engine's preview size changed.
    void RecalcPreview();
    // Fits the engine's preview size to the central preview's display area
    // and rebuilds the exposures' preview images when the resolution changed.
    void RecalcPreviewSeries();
    // The preview size in millions of pixels that makes a width x height
    // picture fit 10 pixels inside a display area of aw x ah, divided by the
    // scale mode; false (nothing written) when the area is 150 pixels or less
    // on a side or the mode is not above 0. The fitted size goes to the
    // pointers that are not null.
    static bool FitPreviewSizeToDisplay(unsigned int width, unsigned int height, int aw, int ah, int mode,
                                        float* megapixels, int* fittedWidth, int* fittedHeight);

    // Names derived from the exposures.
    QString GetMergedFilename(int iMaxLength) const;
    QString GetProfileName(bool bFileSafe) const;
    static bool caseInsensitiveLessThan(const QString& a, const QString& b);
    static bool caseInsensitiveGreaterThan(const QString& a, const QString& b);

    bool m_bFirstLoad;
    QVector<CExposure*> m_vExposures;
    CExposure* m_pMaster;
    SMergeSettings m_sMergeSettings;  // see TakeMergeSettings
    QString m_sHDRKernel;
    float m_afHDRParams[10][256];
    unsigned char* m_pbDummyBuffer;
    unsigned int m_uiDummyBufferRefs;
    float m_fHDRContrast;
    unsigned int m_uiDepthWidth;
    unsigned int m_uiDepthHeight;
    unsigned short* m_pusDepthMap;
    SState m_sState;

private:
    // Congruence weights with the master (modes 3 and 4).
    void CalcGlobalHDRWeightsWithMaster(bool withLuminance);
    static void BubbleSortByLuminance(QVector<CExposure*>& list);
    // Flat padding along the frames' borders made from the frames that record
    // the place, then the previews anew; true when a frame changed. Run once,
    // as a series is loaded.
    bool FillBorderPadding();
};

extern CExposureSeries* g_pExposureSeries;
