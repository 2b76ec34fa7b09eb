// The gathering unit: lists every family file's kernel records for the
// dispatch table and the kernel registry (engine/core/RV_kerneltable.h).
//
// engine/core must not include the operator folders, so it declares
// RV_GatheredKernelFamilies() and this unit, at the engine's root, defines
// it; the linker joins the two inside the engine library. A new operator in
// an existing family file needs nothing here; a new family file adds its
// RV_KERNEL_FAMILY name to both lists below. The order of the list is the
// order of the dispatch table.
#include "engine/core/RV_kerneltable.h"

// Collects the addresses of the kernel family objects defined in the operator files into one
// constant array and hands that array out with its length. The extern declarations make the names
// known here, the array refers to them in the same sequence, and RV_GatheredKernelFamilies() is
// the only way to the array from outside, because it sits in an unnamed namespace. Nothing is
// copied, registered or changed at run time, so no call has to come first. The two lists are kept
// in step by hand.
extern const RV_KernelFamily RV_Family_exposureprep;  // engine/fusion/RV_exposureprep.cpp
// The extern matters on a const object: without it the name would be local to this unit and would
// need a value here. With it, the line only promises that another unit defines the object with
// external linkage. If none does, the build fails at the link, not while this unit compiles.
extern const RV_KernelFamily RV_Family_rawgeometry;  // engine/fusion/RV_rawgeometry.cpp
extern const RV_KernelFamily RV_Family_enhance;  // engine/enhance/RV_enhance.cpp
// The lists are not grouped by folder: this stylise family stands between enhance and tonemap
// ones. Sorting or regrouping the array for tidiness would therefore change the positions its
// readers see.
extern const RV_KernelFamily RV_Family_oilpaint;  // engine/stylise/RV_oilpaint.cpp
extern const RV_KernelFamily RV_Family_tonemapping;  // engine/tonemap/RV_tonemapping.cpp
extern const RV_KernelFamily RV_Family_neighbourdenoise;  // engine/denoise/RV_neighbourdenoise.cpp
extern const RV_KernelFamily RV_Family_mediandenoise;  // engine/denoise/RV_mediandenoise.cpp
extern const RV_KernelFamily RV_Family_variancedenoise;  // engine/denoise/RV_variancedenoise.cpp
extern const RV_KernelFamily RV_Family_hdfilters;  // engine/denoise/RV_hdfilters.cpp
extern const RV_KernelFamily RV_Family_originalblend;  // engine/colour/RV_originalblend.cpp
// Both spellings occur among these names, as in localcolour here and colorgradation further down.
// The name has to match the defining file letter for letter, so making the spelling uniform in
// this unit alone would leave an undefined symbol.
extern const RV_KernelFamily RV_Family_localcolour;  // engine/colour/RV_localcolour.cpp
extern const RV_KernelFamily RV_Family_logcolour;  // engine/colour/RV_logcolour.cpp
extern const RV_KernelFamily RV_Family_tintcolour;  // engine/colour/RV_tintcolour.cpp
extern const RV_KernelFamily RV_Family_temperature;  // engine/colour/RV_temperature.cpp
extern const RV_KernelFamily RV_Family_polfilter;  // engine/photostyle/RV_polfilter.cpp
extern const RV_KernelFamily RV_Family_bwpoint;  // engine/tonemap/RV_bwpoint.cpp
extern const RV_KernelFamily RV_Family_channelpoints;  // engine/colour/RV_channelpoints.cpp
extern const RV_KernelFamily RV_Family_light;  // engine/tonemap/RV_light.cpp
extern const RV_KernelFamily RV_Family_lightpaint;  // engine/paint/RV_lightpaint.cpp
extern const RV_KernelFamily RV_Family_drawing;  // engine/stylise/RV_drawing.cpp
extern const RV_KernelFamily RV_Family_bilateralsmooth;  // engine/paint/RV_bilateralsmooth.cpp
extern const RV_KernelFamily RV_Family_gaussblur;  // engine/blur/RV_gaussblur.cpp
extern const RV_KernelFamily RV_Family_localcontrast;  // engine/tonemap/RV_localcontrast.cpp
extern const RV_KernelFamily RV_Family_bilateraldenoise;  // engine/denoise/RV_bilateraldenoise.cpp
extern const RV_KernelFamily RV_Family_balancechroma;  // engine/colour/RV_balancechroma.cpp
extern const RV_KernelFamily RV_Family_bloom;  // engine/blur/RV_bloom.cpp
extern const RV_KernelFamily RV_Family_glow;  // engine/blur/RV_glow.cpp
extern const RV_KernelFamily RV_Family_sharpen;  // engine/denoise/RV_sharpen.cpp
extern const RV_KernelFamily RV_Family_basictools;  // engine/tonemap/RV_basictools.cpp
extern const RV_KernelFamily RV_Family_hsvcolour;  // engine/colour/RV_hsvcolour.cpp
extern const RV_KernelFamily RV_Family_lens;  // engine/geometry/RV_lens.cpp
extern const RV_KernelFamily RV_Family_focus;  // engine/blur/RV_focus.cpp
extern const RV_KernelFamily RV_Family_bokeh;  // engine/blur/RV_bokeh.cpp
extern const RV_KernelFamily RV_Family_tiltshift;  // engine/effects/RV_tiltshift.cpp
extern const RV_KernelFamily RV_Family_flash;  // engine/effects/RV_flash.cpp
extern const RV_KernelFamily RV_Family_lumcurves;  // engine/tonemap/RV_lumcurves.cpp
extern const RV_KernelFamily RV_Family_retinex;  // engine/tonemap/RV_retinex.cpp
extern const RV_KernelFamily RV_Family_colorgradation;  // engine/colour/RV_colorgradation.cpp
extern const RV_KernelFamily RV_Family_monochrome;  // engine/tonemap/RV_monochrome.cpp
extern const RV_KernelFamily RV_Family_stylise;  // engine/stylise/RV_stylise.cpp
// Separate from RV_Family_structurerelief, which is defined in another file and has its own entry
// in the array.
extern const RV_KernelFamily RV_Family_relief;  // engine/artwork/RV_relief.cpp
extern const RV_KernelFamily RV_Family_gradientsoften;  // engine/enhance/RV_gradientsoften.cpp
extern const RV_KernelFamily RV_Family_kirlian;  // engine/effects/RV_kirlian.cpp
extern const RV_KernelFamily RV_Family_smokefire;  // engine/effects/RV_smokefire.cpp
extern const RV_KernelFamily RV_Family_regionpaint;  // engine/artwork/RV_regionpaint.cpp
extern const RV_KernelFamily RV_Family_paintbrush;  // engine/artwork/RV_paintbrush.cpp
extern const RV_KernelFamily RV_Family_chalk;  // engine/artwork/RV_chalk.cpp
extern const RV_KernelFamily RV_Family_reflector;  // engine/colour/RV_reflector.cpp
extern const RV_KernelFamily RV_Family_water;  // engine/effects/RV_water.cpp
extern const RV_KernelFamily RV_Family_colorbalance;  // engine/colour/RV_colorbalance.cpp
extern const RV_KernelFamily RV_Family_channelgamma;  // engine/colour/RV_channelgamma.cpp
extern const RV_KernelFamily RV_Family_sigmoidcolour;  // engine/colour/RV_sigmoidcolour.cpp
extern const RV_KernelFamily RV_Family_colorpalette;  // engine/colour/RV_colorpalette.cpp
extern const RV_KernelFamily RV_Family_mandelbrot;  // engine/effects/RV_mandelbrot.cpp
extern const RV_KernelFamily RV_Family_bubbleraster;  // engine/effects/RV_bubbleraster.cpp
extern const RV_KernelFamily RV_Family_distortions;  // engine/geometry/RV_distortions.cpp
extern const RV_KernelFamily RV_Family_rotation;  // engine/geometry/RV_rotation.cpp
extern const RV_KernelFamily RV_Family_perspective;  // engine/geometry/RV_perspective.cpp
extern const RV_KernelFamily RV_Family_motionblur;  // engine/blur/RV_motionblur.cpp
extern const RV_KernelFamily RV_Family_dirsharpen;  // engine/enhance/RV_dirsharpen.cpp
extern const RV_KernelFamily RV_Family_starrysky;  // engine/effects/RV_starrysky.cpp
extern const RV_KernelFamily RV_Family_moon;  // engine/effects/RV_moon.cpp
extern const RV_KernelFamily RV_Family_glass;  // engine/geometry/RV_glass.cpp
extern const RV_KernelFamily RV_Family_cubify;  // engine/artwork/RV_cubify.cpp
extern const RV_KernelFamily RV_Family_placedtextures;  // engine/effects/RV_placedtextures.cpp
extern const RV_KernelFamily RV_Family_structuretone;  // engine/effects/RV_structuretone.cpp
extern const RV_KernelFamily RV_Family_structuredust;  // engine/effects/RV_structuredust.cpp
extern const RV_KernelFamily RV_Family_structurespot;  // engine/effects/RV_structurespot.cpp
extern const RV_KernelFamily RV_Family_structuredouble;  // engine/effects/RV_structuredouble.cpp
extern const RV_KernelFamily RV_Family_structurefilm;  // engine/effects/RV_structurefilm.cpp
extern const RV_KernelFamily RV_Family_structurerelief;  // engine/effects/RV_structurerelief.cpp
extern const RV_KernelFamily RV_Family_overlays;  // engine/overlay/RV_overlays.cpp
extern const RV_KernelFamily RV_Family_lensflare;  // engine/effects/RV_lensflare.cpp
extern const RV_KernelFamily RV_Family_particles;  // engine/effects/RV_particles.cpp
extern const RV_KernelFamily RV_Family_hatching;  // engine/paint/RV_hatching.cpp
extern const RV_KernelFamily RV_Family_rainbow;  // engine/effects/RV_rainbow.cpp
extern const RV_KernelFamily RV_Family_polarlight;  // engine/effects/RV_polarlight.cpp
extern const RV_KernelFamily RV_Family_softlayer;  // engine/tonemap/RV_softlayer.cpp
extern const RV_KernelFamily RV_Family_dither;  // engine/denoise/RV_dither.cpp
extern const RV_KernelFamily RV_Family_polygonize;  // engine/artwork/RV_polygonize.cpp
// The path after each declaration is only a note for the reader. The compiler does not check it,
// so when a family file is moved or renamed its note has to be changed by hand.
extern const RV_KernelFamily RV_Family_morphology;  // engine/morphology/RV_morphology.cpp
extern const RV_KernelFamily RV_Family_indiansummer;  // engine/photostyle/RV_indiansummer.cpp
extern const RV_KernelFamily RV_Family_photostyles;  // engine/photostyle/RV_photostyles.cpp
extern const RV_KernelFamily RV_Family_mosaic;  // engine/artwork/RV_mosaic.cpp
// The plain and the windowed weights are two objects from two files, so each needs its own
// declaration and its own array entry; listing one does not bring in the other.
extern const RV_KernelFamily RV_Family_hdrweights;  // engine/fusion/RV_hdrweights.cpp
extern const RV_KernelFamily RV_Family_hdrweightswindowed;  // engine/fusion/RV_hdrweightswindowed.cpp
extern const RV_KernelFamily RV_Family_focusstack;  // engine/fusion/RV_focusstack.cpp
extern const RV_KernelFamily RV_Family_depth3d;  // engine/artwork/RV_depth3d.cpp
// A family added after this last one, here and in the array, leaves the positions of all the
// others as they are. One added further up moves every later entry by one.
extern const RV_KernelFamily RV_Family_detailremove;  // engine/fusion/RV_detailremove.cpp

namespace
{
// Holds pointers, not copies, so each family stays the single object its own file defines. A name
// declared above but left out here still compiles, and the family is then simply absent from what
// callers receive; a name entered twice is handed out twice. Taking the addresses also makes this
// unit refer to every listed object, which makes a linker pull their files out of a static
// library. Positions count from 0: exposureprep is 0, oilpaint is 3. Removing enhance, at 2, would
// move oilpaint to 2.
const RV_KernelFamily* const s_families[] = {
    &RV_Family_exposureprep,
    &RV_Family_rawgeometry,
    &RV_Family_enhance,
    &RV_Family_oilpaint,
    &RV_Family_tonemapping,
    &RV_Family_neighbourdenoise,
    &RV_Family_mediandenoise,
    &RV_Family_variancedenoise,
    &RV_Family_hdfilters,
    &RV_Family_originalblend,
    &RV_Family_localcolour,
    &RV_Family_logcolour,
    &RV_Family_tintcolour,
    &RV_Family_temperature,
    &RV_Family_polfilter,
    &RV_Family_bwpoint,
    &RV_Family_channelpoints,
    &RV_Family_light,
    &RV_Family_lightpaint,
    &RV_Family_drawing,
    &RV_Family_bilateralsmooth,
    &RV_Family_gaussblur,
    &RV_Family_localcontrast,
    &RV_Family_bilateraldenoise,
    &RV_Family_balancechroma,
    &RV_Family_bloom,
    &RV_Family_glow,
    &RV_Family_sharpen,
    &RV_Family_basictools,
    &RV_Family_hsvcolour,
    &RV_Family_lens,
    &RV_Family_focus,
    &RV_Family_bokeh,
    &RV_Family_tiltshift,
    &RV_Family_flash,
    &RV_Family_lumcurves,
    &RV_Family_retinex,
    &RV_Family_colorgradation,
    &RV_Family_monochrome,
    &RV_Family_stylise,
    &RV_Family_relief,
    &RV_Family_gradientsoften,
    &RV_Family_kirlian,
    &RV_Family_smokefire,
    &RV_Family_regionpaint,
    &RV_Family_paintbrush,
    &RV_Family_chalk,
    &RV_Family_reflector,
    &RV_Family_water,
    &RV_Family_colorbalance,
    &RV_Family_channelgamma,
    &RV_Family_sigmoidcolour,
    &RV_Family_colorpalette,
    &RV_Family_mandelbrot,
    &RV_Family_bubbleraster,
    &RV_Family_distortions,
    &RV_Family_rotation,
    &RV_Family_perspective,
    &RV_Family_motionblur,
    &RV_Family_dirsharpen,
    &RV_Family_starrysky,
    &RV_Family_moon,
    &RV_Family_glass,
    &RV_Family_cubify,
    &RV_Family_placedtextures,
    &RV_Family_structuretone,
    &RV_Family_structuredust,
    &RV_Family_structurespot,
    &RV_Family_structuredouble,
    &RV_Family_structurefilm,
    &RV_Family_structurerelief,
    &RV_Family_overlays,
    &RV_Family_lensflare,
    &RV_Family_particles,
    &RV_Family_hatching,
    &RV_Family_rainbow,
    &RV_Family_polarlight,
    &RV_Family_softlayer,
    &RV_Family_dither,
    &RV_Family_polygonize,
    &RV_Family_morphology,
    &RV_Family_indiansummer,
    &RV_Family_photostyles,
    &RV_Family_mosaic,
    &RV_Family_hdrweights,
    &RV_Family_hdrweightswindowed,
    &RV_Family_focusstack,
    &RV_Family_depth3d,
    &RV_Family_detailremove,
};
}  // namespace

// The name and parameter must stay as declared in the included header: with another parameter type
// this would be a separate overload, and the declared function would remain undefined. The array
// has no null entry at its end, so a caller that walks it needs the count.
const RV_KernelFamily* const* RV_GatheredKernelFamilies(size_t* count)
{
    // A null count is accepted and skips the length. The length follows the array by itself: with
    // 89 entries of 8 bytes, 712 / 8 gives 89, so adding a family needs no number changed.
    if (count)
        *count = sizeof(s_families) / sizeof(s_families[0]);
    // The array has static storage: the pointer stays valid while the program runs, is the same on
    // every call and must not be freed. Both the entries and the families they point to are const
    // for the caller.
    return s_families;
}
