// What the series' merge reads of the HDR operator dock: a small record with
// the dock's start values. The dock (operators/hdroperatordockwidget.h) fills
// it whenever the black-and-white check box, the depth-map invert button or
// the compression slider changes, after a project is loaded and whenever the
// main window reads the operator's parameter block before a merge; the merge
// reads only this record, never the widgets.
#pragma once

struct SHDROperatorDockState
{
    // The depth-map invert button ("OperatorDock/DepthInverted"); unchecked at start.
    bool m_bDepthmapInvert = false;
    // "gewogener Schwarz-Weißpunkt" ("OperatorDock/BWMode"); checked at start.
    bool m_bBWMode = true;
    // The compression slider "Kompression" as GetValueF (0..1); centre 0.5 at
    // start. The 32-bit merge of the image writer uses it as its contrast.
    float m_fSigmoidSlider = 0.5f;
};

// The one record of the program.
inline SHDROperatorDockState g_sHDROperatorDockState;
