<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDRExifDockwidget</name>
    <message>
        <source>tooltip GPS auf Google Maps öffnen</source>
        <translation>Zeigt die GPS-Position des Masterbildes im Webbrowser.</translation>
    </message>
</context>
<context>
    <name>HDRExposureDockWidget</name>
    <message>
        <source>HDRExposureDockWidget</source>
        <translation>&lt;p&gt;Die Bilder der Belichtungsreihe: ein- und ausschalten, Master festlegen, Gewichtungen und synthetische Belichtungen einstellen und Malfarben für das Bearbeiten der Gewichtungsmaps wählen.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild an/aus</source>
        <translation>Schaltet das Bild für das Zusammenfügen ein oder aus.</translation>
    </message>
    <message>
        <source>tooltip HDRWeightPreset Groupbox</source>
        <translation>Wie die globalen Gewichtungen der Bilder eingestellt werden.</translation>
    </message>
    <message>
        <source>HDR WeightPresets</source>
        <translation>Gewichtungsvorgaben</translation>
    </message>
    <message>
        <source>HDR WeightPreset custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>HDR WeightPreset equal</source>
        <translation>Gleichmäßig</translation>
    </message>
    <message>
        <source>HDR WeightPreset Luminance</source>
        <translation>Nach Helligkeit</translation>
    </message>
    <message>
        <source>HDR WeightPreset Congruence</source>
        <translation>Nach Übereinstimmung</translation>
    </message>
    <message>
        <source>HDR WeightPreset LuminanceCongruence</source>
        <translation>Nach Helligkeit und Übereinstimmung</translation>
    </message>
</context>
<context>
    <name>HDRExposureGroupBox</name>
    <message>
        <source>Tooltip Als Master setzen</source>
        <translation>Dieses Bild als Master setzen</translation>
    </message>
    <message>
        <source>tooltip Belichtungsreihenbild</source>
        <translation>Klicken, um dieses Bild in der Vorschau zu zeigen.</translation>
    </message>
    <message>
        <source>tooltip EV slider</source>
        <translation>Der Lichtwert einer synthetischen Belichtung.</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsbild</source>
        <translation>Klicken, um die Gewichtungsmap dieses Bildes in der Vorschau zu zeigen.</translation>
    </message>
    <message>
        <source>tooltip Gewichtungsfarbe</source>
        <translation>Klicken, um dieses Bild mit einer Malfarbe für das Bearbeiten der Gewichtungsmaps zu markieren.</translation>
    </message>
    <message>
        <source>tooltip Global weight slider</source>
        <translation>Wie stark dieses Bild beim Zusammenfügen zählt.</translation>
    </message>
    <message>
        <source>tooltip Synthetisch checkbox</source>
        <translation>Eine synthetische Belichtung wird beim gewählten Lichtwert aus dem Master berechnet.</translation>
    </message>
</context>
</TS>
