// The settings of the settings window that other subsystems read while they
// work. The settings window fills this record whenever one of its controls
// changes; readers (including worker threads) take the values from here, never
// from the widgets.
#pragma once

#include <atomic>

struct SOptionsWindowState
{
    // "SCA (Smart Colorspace Adaption) verwenden": derive the luminance weights from each image.
    std::atomic<bool> bLuminanceAuto{false};
    // "HDR-Gamma in der Bildanzeige": show pictures with the HDR gamma.
    std::atomic<bool> bGammaView{false};
    // The red, green and blue luminance sliders as GetValueF (0..1); centre 50 of 0..100.
    std::atomic<float> fLuminanceR{0.5f};
    std::atomic<float> fLuminanceG{0.5f};
    std::atomic<float> fLuminanceB{0.5f};

    // File formats of saved images (the settings window's file-format page).
    // "Qualität": the JPEG quality slider's value, 10..100 (centre 95).
    std::atomic<int> iJpegQuality{95};
    // "Optimiertes Jpeg" and "Progressive Jpeg speichern".
    std::atomic<bool> bJpegOptimize{false};
    std::atomic<bool> bJpegProgressive{false};
    // TIFF compression: 0 none, 1 PackBits, 2 Deflate, 3 LZW (start value).
    std::atomic<int> iTiffCompression{3};
    // PNG compression: 0 none, 1 fastest, 2 default (start value), 3 best; "Interlaced".
    std::atomic<int> iPngCompression{2};
    std::atomic<bool> bPngInterlaced{false};
};

// The one record of the program.
SOptionsWindowState& OptionsWindowState();

// Passes the slider weights to the engine (RV_UI_SetLuminanzConvRGB, which
// makes them sum to 1).
void SetLuminanceRGBBySliderValues();
