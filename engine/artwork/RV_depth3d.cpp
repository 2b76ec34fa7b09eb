// The 3-D depth operators of the catalogue (depth map, anaglyph, depth of
// field, fog, light, ray tracing, rotation, snow cover, smoothing, structure,
// focal length). The engine has no driver for them: their records carry what
// the kernel registry answers about them (their geometry slot) and the
// controls of the nine that the catalogue lists, and keep them out of the
// dispatch table, so the dispatcher reports them as unknown.
#include "engine/core/RV_kerneltable.h"

// ------------------------------------------------------------------ kernel records
namespace
{
// The controls of RV_calcPixel3dshowz.
constexpr RV_OpSlot s_showzCatalogueSlots[] = {
    RV_OpSlider("Kontrast", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// The last number is the length of the slot array, kept by hand: slider, combo and geometry make
// 3. It has to change with the array, since a larger number would let a reader run past the end.
// The slider's 0.5 is a position within its range, not a value in its unit, so it stands for 50 %.
constexpr RV_OpDescriptor s_showzDescriptor = {"RV_calcPixel3dshowz", "3D-Depthmap", s_showzCatalogueSlots, 3};

// The controls of RV_calcPixel3dlight.
constexpr RV_OpSlot s_light3dCatalogueSlots[] = {
    RV_OpSlider("Radius", 1.0f, 100.0f, "px", 1.0f).captions("klein", "groß").radius(),
    RV_OpSlider("Tiefe", 0.0f, 100.0f, "%", 0.0f).captions("flach", "tief"),
    RV_OpSlider("Specularity", 0.0f, 100.0f, "%", 0.5f).captions("matt", "glänzend"),
    RV_OpPosition("Position", 0.5f, 0.5f).picker(1),
    RV_OpColor("Lichtfarbe", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// Slot order is part of the contract, because an operator reads its controls by slot index, as the
// mosaics do with params->p[slot][0]. Here Position is slot 3, Lichtfarbe slot 4 and the geometry
// slot 6, the number the kernel record repeats.
constexpr RV_OpDescriptor s_light3dDescriptor = {"RV_calcPixel3dlight", "3D-Licht", s_light3dCatalogueSlots, 7};

// The controls of RV_calcPixel3draytrace.
constexpr RV_OpSlot s_raytrace3dCatalogueSlots[] = {
    RV_OpSlider("Radius", 1.0f, 100.0f, "px", 1.0f).captions("klein", "groß").radius(),
    RV_OpSlider("Tiefe", 0.0f, 100.0f, "%", 0.0f).captions("flach", "tief"),
    RV_OpSlider("Specularity", 0.0f, 100.0f, "%", 0.5f).captions("matt", "glänzend"),
    RV_OpSlider("Precision", 0.0f, 100.0f, "%", 0.0f).captions("grob", "fein"),
    RV_OpSlider("Shadow", 0.0f, 100.0f, "%", 0.3f).captions("hell", "dunkel"),
    RV_OpSlider("Shadowdepth", 0.0f, 100.0f, "%", 0.75f).captions("kurz", "lang"),
    RV_OpPosition("Position", 0.5f, 0.5f).picker(1),
    RV_OpColor("Lichtfarbe", 1.0f, 1.0f, 1.0f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// The first three sliders match those of the light operator, but Precision, Shadow and Shadowdepth
// come before the position. Position therefore moves from slot 3 to 6 and Lichtfarbe from 4 to 7,
// so slot numbers cannot be carried over from one operator to the other.
constexpr RV_OpDescriptor s_raytrace3dDescriptor = {"RV_calcPixel3draytrace", "3D-Raytrace", s_raytrace3dCatalogueSlots, 10};

// The controls of RV_calcPixel3dstereo.
constexpr RV_OpSlot s_stereo3dCatalogueSlots[] = {
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Fokuspunkt", 0.0f, 100.0f, "%", 1.0f).captions("nah", "fern"),
    RV_OpSlider("Halbton", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Graustufen", 0.0f, 100.0f, "%", 0.25f).captions("gering", "stark"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// Fokuspunkt starts at 1.0, the end of its range captioned "fern", while the depth of field
// operator starts the control of the same name in the middle, at 0.5.
constexpr RV_OpDescriptor s_stereo3dDescriptor = {"RV_calcPixel3dstereo", "3D-Anaglyph", s_stereo3dCatalogueSlots, 6};

// The controls of RV_calcPixel3dfocallength.
constexpr RV_OpSlot s_focallength3dCatalogueSlots[] = {
    RV_OpSlider("Brennweite", 0.0f, 100.0f, "%", 0.0f).captions("weit", "tele"),
    RV_OpSlider("Fokuspunkt", 0.0f, 100.0f, "%", 1.0f).captions("nah", "fern"),
    RV_OpPosition("Drehpunkt", 0.5f, 0.5f).picker(1),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// A position fills one slot although it has two coordinates, so the count is 5 and the geometry
// has index 4. The default 0.5, 0.5 puts the pivot at the centre.
constexpr RV_OpDescriptor s_focallength3dDescriptor = {"RV_calcPixel3dfocallength", "3D-Brennweite/Drehung", s_focallength3dCatalogueSlots, 5};

// The controls of RV_calcPixel3ddof.
constexpr RV_OpSlot s_dof3dCatalogueSlots[] = {
    RV_OpSlider("Radius", 1.0f, 100.0f, "px", 0.25f).captions("klein", "groß").radius(),
    RV_OpSlider("Fokuspunkt", 0.0f, 100.0f, "%", 0.5f).captions("nah", "fern"),
    RV_OpSlider("Schärfentiefe", 0.0f, 100.0f, "%", 0.25f).captions("gering", "groß"),
    RV_OpSlider("Unschärfe vorne", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Unschärfe hinten", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Glanzlichter", 0.0f, 100.0f, "%", 0.0f).captions("gering", "stark"),
    RV_OpSlider("Helligkeit", -100.0f, 100.0f, "%", 0.5f).captions("dunkel", "hell"),
    RV_OpSlider("Qualität", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// Defaults are fractions of the range, which matters where a range does not start at 0: Radius
// 0.25 on 1..100 gives 1 + 0.25 * 99 = 25.75 px, and Helligkeit 0.5 on -100..100 gives 0, no
// change in either direction.
constexpr RV_OpDescriptor s_dof3dDescriptor = {"RV_calcPixel3ddof", "3D-DepthOfField", s_dof3dCatalogueSlots, 10};

// The controls of RV_calcPixel3ddepthfog.
constexpr RV_OpSlot s_depthfog3dCatalogueSlots[] = {
    RV_OpSlider("Dichte", 0.0f, 100.0f, "%", 0.5f).captions("gering", "dicht"),
    RV_OpSlider("Tiefe", 0.0f, 100.0f, "%", 0.5f).captions("nah", "fern"),
    RV_OpColor("Nebelfarbe", 0.85f, 0.85f, 0.9f),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// The fog colour takes one slot for its three channels, given as fractions of full intensity;
// 0.85, 0.85, 0.9 is a light grey with a slight blue tint.
constexpr RV_OpDescriptor s_depthfog3dDescriptor = {"RV_calcPixel3ddepthfog", "3D-Tiefennebel", s_depthfog3dCatalogueSlots, 5};

// The controls of RV_calcPixel3dstructure.
constexpr RV_OpSlot s_structure3dCatalogueSlots[] = {
    RV_OpSlider("Typ", 140.0f, 171.0f, " ", 0.0f).captions("idx1", "idx7").texture(),
    RV_OpSlider("Stärke", 0.0f, 100.0f, "%", 0.5f).captions("gering", "stark"),
    RV_OpSlider("Tiefe", 0.0f, 100.0f, "%", 0.5f).captions("flach", "tief"),
    RV_OpSlider("Größe", 0.0f, 100.0f, "%", 0.5f).captions("klein", "groß"),
    RV_OpSlider("Winkel", 0.0f, 360.0f, "°", 0.0f).captions("0°", "360°"),
    RV_OpSlider("Glättung", 0.0f, 100.0f, "%", 0.25f).captions("hart", "weich"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// Typ selects a texture by number, like the slider of that name in the theme mosaic. Its range
// 140..171 spans 32 numbers with both ends counted, and the default 0.0 selects the first, 140.
constexpr RV_OpDescriptor s_structure3dDescriptor = {"RV_calcPixel3dstructure", "3D-Struktur", s_structure3dCatalogueSlots, 8};

// The controls of RV_calcPixel3dsnowcover.
constexpr RV_OpSlot s_snowcover3dCatalogueSlots[] = {
    RV_OpSlider("Menge", 0.0f, 100.0f, "%", 0.5f).captions("wenig", "viel"),
    RV_OpSlider("Höhe", 0.0f, 100.0f, "%", 0.5f).captions("niedrig", "hoch"),
    RV_OpSlider("Neigung", 0.0f, 100.0f, "%", 0.5f).captions("flach", "steil"),
    RV_OpSlider("Glättung", 0.0f, 100.0f, "%", 0.25f).captions("hart", "weich"),
    RV_OpSlider("Helligkeit", 0.0f, 100.0f, "%", 0.75f).captions("dunkel", "hell"),
    RV_OpCombo(),
    RV_OpGeometry(),
};
// Helligkeit runs from 0 here, so its 0.75 means 75 %; the same fraction on the -100..100 slider
// of the depth of field operator would mean 50 %.
constexpr RV_OpDescriptor s_snowcover3dDescriptor = {"RV_calcPixel3dsnowcover", "3D-Schneedecke", s_snowcover3dCatalogueSlots, 7};

// The null pointer stands where the mosaic records name their driver function, and the flag goes
// with it: a record that gains a driver has to lose RV_KERNEL_NOT_DISPATCHED as well. Rotation and
// smoothing pass no descriptor, so their geometry slots, 9 and 3, are stated only here and cannot
// be checked against a slot list. The other records point at the descriptors above, which have
// static storage and so outlive any use of the table.
constexpr RV_KernelRecord s_kernelRecords[] = {
    RV_Kernel("RV_calcPixel3ddepthfog", nullptr, &s_depthfog3dDescriptor).geometry(4).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3ddof", nullptr, &s_dof3dDescriptor).geometry(9).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dfocallength", nullptr, &s_focallength3dDescriptor).geometry(4).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dlight", nullptr, &s_light3dDescriptor).geometry(6).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3draytrace", nullptr, &s_raytrace3dDescriptor).geometry(9).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3drotation", nullptr).geometry(9).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dshowz", nullptr, &s_showzDescriptor).geometry(2).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dsmooth", nullptr).geometry(3).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dsnowcover", nullptr, &s_snowcover3dDescriptor).geometry(6).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dstereo", nullptr, &s_stereo3dDescriptor).geometry(3).with(RV_KERNEL_NOT_DISPATCHED),
    RV_Kernel("RV_calcPixel3dstructure", nullptr, &s_structure3dDescriptor).geometry(7).with(RV_KERNEL_NOT_DISPATCHED),
};
}  // namespace
// Placed after the unnamed namespace closes, because a name declared inside it would have internal
// linkage and be out of reach for other source files. The table can stay private, as it is handed
// over here.
RV_KERNEL_FAMILY(RV_Family_depth3d, s_kernelRecords);
