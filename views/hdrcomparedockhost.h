// ICompareDockHost: what the compare dock asks of the window that holds it.
// The dock finds its host by casting the parent given to its constructor (or
// is given one with SetHost); without a host it has no pictures and renders
// nothing.
#pragma once

#include <functional>

class ICompareDockHost
{
public:
    virtual ~ICompareDockHost() = default;

    // True while the exposure-series dock is visible: the dock then compares
    // the master exposure with the merged HDR image, otherwise the HDR image
    // with the post-processing result.
    virtual bool CompareExposureStage() const { return false; }
    // True while the post-processing dock is visible (the title's stage text).
    virtual bool ComparePostProcessingStage() const { return false; }
    // The pictures (RGB16) with their size; null with 0 x 0 when missing.
    virtual const unsigned short* CompareMasterBuffer(int* width, int* height) const
    {
        *width = *height = 0;
        return nullptr;
    }
    virtual const unsigned short* CompareHDRBuffer(int* width, int* height) const
    {
        *width = *height = 0;
        return nullptr;
    }
    virtual const unsigned short* ComparePPBuffer(int* width, int* height) const
    {
        *width = *height = 0;
        return nullptr;
    }
    // While a calculation runs on the pictures the host keeps the request and
    // runs it afterwards (true); false: render now.
    virtual bool CompareDeferRefresh(std::function<void()> /*request*/) { return false; }
};
