// A post-processing preset: an ordered chain of engine operators with their
// parameters, kept in an ini file of its own, and the pipeline that applies it.
#pragma once

#include "engine/core/RV_records.h"
#include "model/ppdockstate.h"
#include "services/hdrsafefile.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVarLengthArray>

#include <vector>

class CExposureSeries;
class COptimizerPass1Cache;

struct SParameter
{
    // One value per place of an engine parameter slot (a file keeps at most
    // 12 of them: a spline).
    static constexpr int iMAX_VALUES = RV_PARAM_SLOT_SIZE;

    int eType = 0;  // 0 slider, 1 position, 2 spline, 3 colour, 4 line, 5 blend, 6 geometry
    float pfValues[iMAX_VALUES] = {};

    // How many values a kind carries (what the reader keeps).
    static int ValueCount(int kind);
    // Copies the values into an engine parameter slot of `slotSize` floats
    // (the rest of the slot becomes 0).
    void CopyTo(float* slot, int slotSize) const;
};

struct SOperator
{
    QString Kernel;
    unsigned int uiID = 0;
    QString sDisplayName;
    int eType = 0;
    bool bActive = true;
    int iprecalcSmooth = 0;
    bool bReadBWPoint = false;
    bool bCalcBW = false;
    bool bCalcGradation = false;
    // Suits panorama images (the catalogue's "pano"); never stored in a preset.
    bool bPanorama = false;
    // At most CPostProcessing::iMAX_PARAMETERS. Few are kept inline (not one
    // per slot), so that an operator stays small and long chains cheap.
    QVarLengthArray<SParameter, 4> vParameters;
};

class CPostProcessing
{
public:
    // An operator has at most this many parameters, one per parameter slot.
    static constexpr int iMAX_PARAMETERS = RV_PARAM_SLOTS;
    // A preset holds at most this many operators; a file with more is read
    // up to this count, with a message.
    static constexpr int iMAX_OPERATORS = 512;
    // A preset file is at most this large (as add-on presets); a larger one,
    // or anything but a regular file, is not read (a message says so).
    static constexpr qint64 iMAX_FILE_BYTES = 4 << 20;
    // Whether the file at path may be read as a preset: absent (reads as an
    // empty preset), or a regular file of at most iMAX_FILE_BYTES.
    static bool IsReadablePresetFile(const QString& path);

    CPostProcessing();
    virtual ~CPostProcessing();

    void SetDisplayName(const QString& name) { m_sDisplayName = name; }
    void SetCategory(const QString& category) { m_sCategory = category; }
    void SetSettingsPath(const QString& path) { m_sSettingsPath = path; }
    void SetGreyScaleColor(float v) { m_fGreyScaleColor = v; }
    void SetGreyScaleSaturation(float v) { m_fGreyScaleSaturation = v; }
    float GetGreyScaleColor() const { return m_fGreyScaleColor; }
    float GetGreyScaleSaturation() const { return m_fGreyScaleSaturation; }
    void SetFilmTyp(int filmType) { m_iFilmTyp = filmType; }
    void SetStructureData(int type, const float values[5], bool locked, const int colors[4]);
    void SetAccordingExposureSeries(CExposureSeries* series) { m_pExposureSeries = series; }

    bool FromSettings();
    void FromSettings(const QString& path);
    // Writes the preset all or nothing (services/hdrsafefile.h); a failure
    // (with its reason) leaves the earlier file as it was.
    HDRSafeFile::SResult ToSettings(bool bExport);
    HDRSafeFile::SResult ToSettings(const QString& path, bool bExport);

    QString GetDisplayName() const;
    QString GetDisplayNameWithCategory() const;
    int GetLayerIconIndex(int operatorIndex) const;

    static void SetGeometryToParams(RV_Params* params, int slot, const float values[8]);
    static void SetGeometryModeToParams(RV_Params* params, int slot, int mode, float amount);

    // Stored thousandths of a value, and back. Values are written as the
    // 32-bit two's complement of value x 1000, rounded to the nearest
    // thousandth and held to the signed 32-bit range (so no value changes its
    // sign on the way); reading takes the stored number as signed, so
    // negative values survive the round trip and files written before read
    // the same.
    static unsigned int EncodeValue(float value);

    // Fixed kernel chains run in place over an RGB16 buffer of `size` pixels
    // that shows an image of fullWidth x fullHeight at full resolution.
    void ProcessFilmType(unsigned int fullWidth, unsigned int fullHeight, bool preview,
                         unsigned short* buffer, const QSize& size);
    void ProcessColorTones(unsigned int fullWidth, unsigned int fullHeight, bool flag,
                           unsigned short* buffer, const QSize& size, int toneMode,
                           float intensity, float saturation);
    void ProcessDocuments(unsigned int fullWidth, unsigned int fullHeight, bool preview,
                          unsigned short* buffer, const QSize& size, float d1, float d2, float d3,
                          float d4, float d5, float d6, float d7, float d8, float d9, float d10);
    void ProcessEmotion(unsigned int fullWidth, unsigned int fullHeight, bool preview,
                        unsigned short* buffer, const QSize& size, float e1, float e2, float e3,
                        float e4, float e5, float e6, float e7);
    // The automatic optimiser: noise reduction before the operator chain,
    // tonal value, clarity, colour dynamics and sharpness after it.
    void ProcessOptimizerPass1(unsigned int fullWidth, unsigned int fullHeight, bool preview,
                               unsigned short* buffer, const QSize& size);
    void ProcessOptimizerPass2(unsigned int fullWidth, unsigned int fullHeight, bool preview,
                               unsigned short* buffer, const QSize& size);
    static float DecodeValue(qint64 stored);

    // The pipeline. A caller attaches the series (SetAccordingExposureSeries),
    // fills a shared buffer (InitBuffer), runs Process and takes the picture
    // or the buffer.
    //
    // Fits `wanted` into the source size (a wanted side outside 1..source
    // side: the source size), reallocates the result buffer (preview false)
    // or the preview buffer (preview true) when its size changes and scales
    // the source into it. When the memory is missing the out-of-memory
    // message is shown, the buffer is gone (size -1 x -1) and false returned;
    // the program goes on.
    bool InitBuffer(const unsigned short* source, const QSize& sourceSize, const QSize& wanted, bool preview);
    // Frees both shared buffers and the kept result of the optimiser's first
    // pass; the buffers' sizes stay.
    static void DeleteBuffer();
    static unsigned short* GetBuffer() { return _s_pusBuffer; }
    static QSize GetBufferSize() { return _s_Size; }
    // Copies the post-processing dock's film-type choice into the preset.
    void SetProcessData();
    // Runs the chain in place on the result buffer (preview false) or the
    // preview buffer; fullWidth x fullHeight is the full-size image the
    // buffer stands for. False when there is no buffer to work on (nothing
    // happens) or when the copy of the unprocessed image that original-blend
    // operators need could not be made (the message is posted and those
    // operators are left out; the rest of the chain runs).
    bool Process(unsigned int fullWidth, unsigned int fullHeight, bool preview);
    // Whether the engine would run the operator's kernel with its values.
    static bool IsMainKernelNeeded(const SOperator& op);
    // Whether the first kernel of the active operators after `index` (or the
    // last one before it) forces the CPU; true when there is none.
    bool IsNextKernelCPU(unsigned int index) const;
    bool IsLastKernelCPU(unsigned int index) const;
    // The picture of the preview buffer (preview true) or the result buffer;
    // with borderColor the views' background becomes the picture's border
    // colour, otherwise 46, 46, 46.
    static QPixmap CreatePixmap(bool borderColor, bool preview);
    // The histogram picture of the result buffer.
    static QPixmap CreateHistogram(int width, int height, bool luminance, bool red, bool green, bool blue,
                                   bool cumulative);

private:
    // The operator chain of Process over the working buffer; `original` is
    // the unprocessed copy for original-blend operators (null: they are left out).
    void RunChain(unsigned int fullWidth, unsigned int fullHeight, bool preview, unsigned short* buffer,
                  const QSize& size, const unsigned short* original);
    // Replaces the image by the smart colour-space adaption it was processed with.
    static void ShowSCAView(unsigned short* buffer, const QSize& size);
    // The optimiser's first pass of a full run: the kept result when its key
    // and picture match (optimizerpass1cache.h), else the pass, kept when it
    // ran cleanly.
    void RunOptimizerPass1(unsigned int fullWidth, unsigned int fullHeight, unsigned short* buffer,
                           const QSize& size);
    // The pass's two noise reductions with the dock's noise offset given;
    // true when both kernels reported success.
    bool RunOptimizerDenoise(unsigned int fullWidth, unsigned int fullHeight, unsigned short* buffer,
                             const QSize& size, float offset);

public:
    std::vector<SOperator> m_vOperators;
    QString m_sDisplayName;
    QString m_sCategory;
    QString m_sSettingsPath;
    bool m_bAppendOnLoad = false;
    bool m_bForceUpdate = false;
    bool m_bParameterChanged = false;
    bool m_bRefreshPending = false;
    // Recompute flags the main window reads: compute even when nothing
    // changed; the result buffer is stale (cleared by a full-size Process);
    // the last change was to settings every preset shares.
    bool m_bForceRecalc = false;
    bool m_bChanged = false;
    bool m_bSharedSettingsChanged = false;
    unsigned int m_uiTimeStamp = 0;
    float m_fGreyScaleColor = 0.0f;
    float m_fGreyScaleSaturation = 0.0f;
    int m_iStructureType = 0;
    float m_afStructureValues[5] = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    int m_aiStructureColors[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    bool m_bStructureLocked = false;
    int m_iFilmTyp = 0;
    float m_fFilmTypValue1 = 0.0f;
    float m_fFilmTypValue2 = 0.0f;
    CExposureSeries* m_pExposureSeries = nullptr;
    QString m_sSearchTagTranslated;
    QString m_sSearchTag;
    // What the automatic optimiser measured: Process starts it empty, the
    // optimiser passes fill it; the window hands it to the dock to show.
    SOptimizerOptima m_optimizerOptima;

    // The shared result and preview buffers of every preset.
    static unsigned short* _s_pusBuffer;
    static QSize _s_Size;
    static unsigned short* _s_pusPreviewBuffer;
    static QSize _s_PreviewSize;
    // The result of the optimiser's first pass over the result buffer, kept
    // for the next run over the same picture.
    static COptimizerPass1Cache _s_OptimizerPass1Cache;
};
