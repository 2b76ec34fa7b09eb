// The exposure series: the exposures of one bracketed series kept in order of
// brightness, the master (reference) exposure, the merge operator chosen for
// the series, the merged result at full and preview size, and a snapshot of
// everything that decides whether the merge has to be computed again.
//
// Every constructed series makes itself the current series g_pExposureSeries.
#pragma once

#include "model/exposure.h"

#include <QString>
#include <QVector>

struct SExposure;

class CExposureSeries : public IExposure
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

    // Adding files: loads them in parallel, matches their sizes, prepares one
    // exposure per file, chooses the master, sorts, adds the automatic
    // synthetic exposures, aligns and merges.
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

    // Alignment, exposure-latitude optimisation and de-ghosting as the RAW
    // development dialog chooses; `only` restricts them to one exposure.
    void AlignAndOptimizeFromDialog(CExposure* only, bool bUnused);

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

    // Buffer files of a project's data folder (class-wide; safe on the job
    // threads). The short forms take the engine's buffer compression switch
    // and level. Compressed files use Qt's zlib framing (4-byte big-endian
    // length, then the stream). Both return true on failure: the save when
    // the file could not be written completely (an earlier file of that name
    // is then kept), the load when the file is missing, not exactly uiSize
    // bytes (raw) or does not decompress to exactly uiSize bytes; nothing
    // beyond the file's data is read.
    static bool SaveDataBuffer(const char* pData, size_t uiSize, const QString& path);
    static bool SaveDataBuffer(const char* pData, size_t uiSize, const QString& path, bool bCompress, int iLevel);
    static bool LoadDataBuffer(char* pData, size_t uiSize, const QString& path);
    static bool LoadDataBuffer(char* pData, size_t uiSize, const QString& path, bool bCompressed);

    // Names derived from the exposures.
    QString GetMergedFilename(int iMaxLength) const;
    QString GetProfileName(bool bFileSafe) const;
    static bool caseInsensitiveLessThan(const QString& a, const QString& b);
    static bool caseInsensitiveGreaterThan(const QString& a, const QString& b);

    bool m_bFirstLoad;
    QVector<CExposure*> m_vExposures;
    CExposure* m_pMaster;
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
};

extern CExposureSeries* g_pExposureSeries;
