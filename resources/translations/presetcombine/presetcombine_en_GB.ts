<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRPresetCombineWindow</name>
    <message>
        <source>Voreinstellungen kombinieren</source>
        <translation>Combine presets</translation>
    </message>
    <message>
        <source>PostProcessing Preset A</source>
        <translation>Preset A: its operators run first</translation>
    </message>
    <message>
        <source>PostProcessing Preset B</source>
        <translation>Preset B: its operators run after those of A</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox A</source>
        <translation>Preview of preset A on the current image</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox B</source>
        <translation>Preview of preset B on the current image</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox Result</source>
        <translation>Preview of the combined preset: all operators of A, then all of B</translation>
    </message>
    <message>
        <source>Addieren</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Combine</translation>
    </message>
    <message>
        <source>Kombinieren ausführen</source>
        <translation>Store the combined preset as a new user preset</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Kombinieren abbrechen</source>
        <translation>Close without creating a preset</translation>
    </message>
    <message>
        <source>HDRPresetCombineWindow Addition</source>
        <translation>&lt;h3&gt;Combine presets&lt;/h3&gt;&lt;p&gt;Choose preset A on the left and preset B on the right. The new preset applies all operators of A and then all operators of B; below you see its result on the current image.&lt;/p&gt;&lt;p&gt;“Combine” stores it under a name of your choice as a new user preset.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Die kombinierte Voreinstellung konnte nicht gespeichert werden.</source>
        <translation>The combined preset could not be saved.</translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>Varianten-Browser</source>
        <translation>Variants browser</translation>
    </message>
    <message>
        <source>Browser schließen</source>
        <translation>Close browser</translation>
    </message>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation>Closes the variants browser without applying a variant. A double click on a variant applies it.</translation>
    </message>
</context>
</TS>
