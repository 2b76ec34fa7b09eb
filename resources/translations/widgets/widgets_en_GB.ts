<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRSlider</name>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>HDRInfoDialog</name>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>eSplGradation custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation>Overexposed</translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation>Underexposed</translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation>Compress</translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation>Compress strongly</translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation>Overstretch</translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation>Bright light</translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation>Deep shadows</translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation>Artwork</translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation>Inverted</translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation>Midtones</translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation>Shadows</translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation>Extremes</translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation>Gently rising</translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation>Cut extremes</translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation>Protect highlights</translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation>Protect shadows</translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation>Protect highlights and shadows</translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation>Centred</translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation>Pick a position in the preview</translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation>Colour picker</translation>
    </message>
</context>
<context>
    <name>CTextureSelector</name>
    <message>
        <source>Texture Selector</source>
        <translation>Texture Selector</translation>
    </message>
</context>
</TS>
