// The model's current series: the series constructed last, unless a caller
// made another one current (the main window takes the place back from the
// batch window's series). The loader and the merge read it; code outside the
// model reads and sets it through these two functions.
#pragma once

class CExposureSeries;

CExposureSeries* HDRCurrentSeries();
void HDRMakeCurrentSeries(CExposureSeries* series);
