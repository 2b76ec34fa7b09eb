<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDROperatorDockWidget</name>
    <message>
        <source>HDROperatorDockWidget</source>
        <translation>&lt;b&gt;HDR-Algorithmen&lt;/b&gt;&lt;p&gt;Wählen Sie den Operator, der die Belichtungen zu einem HDR-Bild verschmilzt, und stellen Sie seine Parameter ein. Ein Doppelklick auf einen Operator setzt seine Parameter zurück.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDR Dynamik Slider Tooltip</source>
        <translation>Kompression des HDR-Bildes: links kontrastreich, rechts stärker komprimiert.</translation>
    </message>
    <message>
        <source>LocalMTB Method</source>
        <translation>Art der Motive, nach denen die lokale Geisterbildkorrektur sucht.</translation>
    </message>
    <message>
        <source>RAW DeGhost Groupbox</source>
        <translation>Entfernt Geisterbilder bewegter Objekte beim Verschmelzen.</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Intensität</source>
        <translation>Wie stark die Geisterbildkorrektur wirkt.</translation>
    </message>
    <message>
        <source>RAW DeGhost Slider Schärfe</source>
        <translation>Wie scharf die Grenzen der korrigierten Bereiche sind.</translation>
    </message>
    <message>
        <source>Tooltip Depthmap Smooth Slider</source>
        <translation>Glättet die Tiefenkarte.</translation>
    </message>
    <message>
        <source>Tooltip HDR BW Checkbox</source>
        <translation>Setzt Schwarz- und Weißpunkt des HDR-Bildes gewichtet nach dem Bildinhalt.</translation>
    </message>
    <message>
        <source>Tooltip HDR BW Groupbox</source>
        <translation>Wie Schwarz- und Weißpunkt des HDR-Bildes bestimmt werden.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Hochkontrast Button</source>
        <translation>Wählt eine kontrastreiche Kompression passend zur Helligkeit des Bildes.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Komprimiert Button</source>
        <translation>Wählt eine starke Kompression passend zur Helligkeit des Bildes.</translation>
    </message>
    <message>
        <source>Tooltip Sigmoid Optimal Button</source>
        <translation>Wählt die passende Kompression für die Helligkeit des Bildes.</translation>
    </message>
    <message>
        <source>tooltip 32-Bit HDR</source>
        <translation>32-Bit-HDR</translation>
    </message>
    <message>
        <source>tooltip 64-Bit ultra HDR</source>
        <translation>64-Bit-Ultra-HDR</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik Label Tooltip</source>
        <translation>Die Kompressionskurve des HDR-Bildes.</translation>
    </message>
    <message>
        <source>tooltip HDR Dynamik anzeige</source>
        <translation>Der Dynamikumfang des verschmolzenen Bildes.</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Combobox</source>
        <translation>Wie die Belichtungen verschmolzen werden.</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Groupbox</source>
        <translation>Verfahren der HDR-Verschmelzung.</translation>
    </message>
    <message>
        <source>tooltip HDRFusion Metric Combobox</source>
        <translation>Das Motiv, auf das die integrale Fusion abgestimmt wird.</translation>
    </message>
    <message>
        <source>tooltip HDRPreset Groupbox</source>
        <translation>Fertige Kombinationen aus Operator und Parametern.</translation>
    </message>
    <message>
        <source>tooltip HDRSmoothing Groupbox</source>
        <translation>Stufen der Glättung des gewählten Operators.</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte invertieren checkbox</source>
        <translation>Kehrt die Tiefenkarte um.</translation>
    </message>
    <message>
        <source>tooltip Tiefenkarte speichern button</source>
        <translation>Speichert die Tiefenkarte als Bild.</translation>
    </message>
    <message>
        <source>tooltip panorama checkbox</source>
        <translation>Behandelt die Reihe als Panorama.</translation>
    </message>
    <message>
        <source>tooltip use local MTB</source>
        <translation>Sucht Geisterbilder mit lokalen Schwellwertbildern.</translation>
    </message>
</context>
<context>
    <name>HDROperators.xml</name>
    <message>
        <source>tooltip Radius</source>
        <translation>Radius der Gewichtung.</translation>
    </message>
    <message>
        <source>tooltip Halo Anpassung</source>
        <translation>Verringert Lichthöfe an harten Kanten.</translation>
    </message>
    <message>
        <source>tooltip Entrauschung</source>
        <translation>Verringert das Rauschen der dunklen Belichtungen.</translation>
    </message>
    <message>
        <source>tooltip Nacht-Tag</source>
        <translation>Verschiebt die Gewichtung zu den dunklen (Nacht) oder hellen (Tag) Belichtungen.</translation>
    </message>
    <message>
        <source>tooltip Glättung</source>
        <translation>Glättet die Übergänge zwischen den Belichtungen.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRaverage</source>
        <translation>Mittelt alle Belichtungen.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRentropy</source>
        <translation>Gewichtet jede Belichtung nach ihrem Informationsgehalt.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRdistance</source>
        <translation>Gewichtet nach dem Abstand der Helligkeit zur Mitte.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRrgrbgb</source>
        <translation>Gewichtet die Farbkanäle paarweise.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRlumentropy</source>
        <translation>Gewichtet nach dem Informationsgehalt der Helligkeit.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRlumrgb</source>
        <translation>Gewichtet nach Helligkeit und Farbe.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRlinear</source>
        <translation>Gewichtet linear nach der Helligkeit.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRdetail</source>
        <translation>Bevorzugt die schärfsten Helligkeitsdetails.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelHDRrgbdetail</source>
        <translation>Bevorzugt die schärfsten Farbdetails.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRrgbabsdist</source>
        <translation>Für gescannte Dias.</translation>
    </message>
    <message>
        <source>tooltip RV_calcPixelFastHDRmaxentropy</source>
        <translation>Für gescannte Dias, kräftiger.</translation>
    </message>
</context>
</TS>
