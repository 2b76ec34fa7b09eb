<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>eSplGradation custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation>Überbelichtet</translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation>Unterbelichtet</translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation>Stauchen</translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation>Strecken</translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation>Stark stauchen</translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation>Überstrecken</translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation>Helles Licht</translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation>Tiefe Schatten</translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation>Grafisch</translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation>Invertiert</translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation>Gleichmäßig</translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation>Mitteltöne</translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation>Extreme</translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation>Sanft ansteigend</translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation>Extreme abschneiden</translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation>Lichter schützen</translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation>Schatten schützen</translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation>Lichter und Schatten schützen</translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation>Mittig</translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation>Position in der Vorschau wählen</translation>
    </message>
</context>
<context>
    <name>CTextureSelector</name>
    <message>
        <source>Texture Selector</source>
        <translation>Texturauswahl</translation>
    </message>
</context>
</TS>
