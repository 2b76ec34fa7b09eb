<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CCompareDockWidget</name>
    <message>
        <source>Compare Window</source>
        <translation>Compare Window</translation>
    </message>
    <message>
        <source>tooltip Compare Window Vertikal</source>
        <translation>Split the picture with a vertical line</translation>
    </message>
    <message>
        <source>tooltip Compare Window Horizontal</source>
        <translation>Split the picture with a horizontal line</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal1</source>
        <translation>Split the picture along the diagonal from top right to bottom left</translation>
    </message>
    <message>
        <source>tooltip Compare Window Diagonal2</source>
        <translation>Split the picture along the diagonal from top left to bottom right</translation>
    </message>
    <message>
        <source>tooltip Compare Window Buffer Flip</source>
        <translation>Swap the two pictures between the sides</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Toggle</source>
        <translation>Mark pixels of the chosen brightness with hatching</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Mode</source>
        <translation>Which brightness is marked: near the two thresholds, between them, or outside them</translation>
    </message>
    <message>
        <source>tooltip Compare Window Luminance Thresholds</source>
        <translation>Drag the two handles to set the lower and upper brightness thresholds; double-click a handle to put it back</translation>
    </message>
    <message>
        <source>HDR Compare Window Post Processing</source>
        <translation>Post-processing</translation>
    </message>
    <message>
        <source>HDR Compare Window Exposure Series</source>
        <translation>Exposure series</translation>
    </message>
</context>
</TS>
