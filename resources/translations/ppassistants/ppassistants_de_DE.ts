<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Tooltip ColorTones Reset</source>
        <translation>Farbtonung entfernen</translation>
    </message>
    <message>
        <source>Tooltip Colortones 1</source>
        <translation>Tonung 1: warmes Rot mit cyanfarbenen Schatten</translation>
    </message>
    <message>
        <source>Tooltip Colortones 2</source>
        <translation>Tonung 2: Blau mit Orange</translation>
    </message>
    <message>
        <source>Tooltip Colortones 3</source>
        <translation>Tonung 3: Grün mit Magenta</translation>
    </message>
    <message>
        <source>Tooltip Colortones 4</source>
        <translation>Tonung 4: Cyan mit Rot</translation>
    </message>
    <message>
        <source>Tooltip Colortones 5</source>
        <translation>Tonung 5: Türkis mit Rosé</translation>
    </message>
    <message>
        <source>Tooltip Colortones 6</source>
        <translation>Tonung 6: Violett mit Gelbgrün</translation>
    </message>
    <message>
        <source>Tooltip Colortones 7</source>
        <translation>Tonung 7: Gelb mit Blau</translation>
    </message>
    <message>
        <source>Tooltip Colortones 8</source>
        <translation>Tonung 8: sanftes Rot mit Cyan</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter Reset</source>
        <translation>Zurück zur neutralen Grauwandlung ohne Farbfilter</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter blau</source>
        <translation>Blaufilter: hellt den Himmel auf, betont Dunst</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter cyan</source>
        <translation>Cyanfilter: hellt Wasser und Himmel auf</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter gelb</source>
        <translation>Gelbfilter: leicht abgedunkelter Himmel, wie ihn das Auge sieht</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter grun</source>
        <translation>Grünfilter: hellt Laub auf, dunkelt Rottöne ab</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter orange</source>
        <translation>Orangefilter: dunklerer Himmel, glattere Haut</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter rot</source>
        <translation>Rotfilter: dunkelt blauen Himmel stark ab, hellt Rottöne auf</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter violett</source>
        <translation>Violettfilter: hellt Blau und Rot auf, dunkelt Grün ab</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter weiss</source>
        <translation>Kein Farbfilter: alle Farben zählen gleich</translation>
    </message>
    <message>
        <source>Tooltip FilmType Browser Button</source>
        <translation>Alle Filmtypen nebeneinander vergleichen und einen wählen</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp</source>
        <translation>Der analoge Film, dessen Anmutung das Bild erhält</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PostButton</source>
        <translation>Filmtyp nach den Post-Processing-Operatoren anwenden</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PreButton</source>
        <translation>Filmtyp vor den Post-Processing-Operatoren anwenden</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp ResetButton</source>
        <translation>Kein Filmtyp</translation>
    </message>
    <message>
        <source>Tooltip SCA ComboBox</source>
        <translation>Wie die Farben in Helligkeit gewichtet werden: nach den Einstellungen, nach dem Bildmittelwert oder je Pixel</translation>
    </message>
    <message>
        <source>tooltip ColorTones Angle Slider</source>
        <translation>Farbton der Tonung; der Gegenton liegt gegenüber</translation>
    </message>
    <message>
        <source>tooltip ColorTones Deckkraft Slider</source>
        <translation>Wie stark die Tonung das Bild überdeckt</translation>
    </message>
    <message>
        <source>tooltip ColorTones Saturation Slider</source>
        <translation>Sättigung der beiden Tonungsfarben</translation>
    </message>
    <message>
        <source>tooltip Farbtonungen Groupbox</source>
        <translation>Das Bild in einem Hauptton und seinem Gegenton tonen</translation>
    </message>
    <message>
        <source>tooltip Filmtype Graining Slider</source>
        <translation>Stärke des Filmkorns</translation>
    </message>
    <message>
        <source>tooltip Filmtype Intensity Slider</source>
        <translation>Wie stark der Filmtyp wirkt</translation>
    </message>
    <message>
        <source>tooltip Greyscale Farbton Slider</source>
        <translation>Farbton des Farbfilters</translation>
    </message>
    <message>
        <source>tooltip Greyscale Intensity Slider</source>
        <translation>Stärke des Farbfilters</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Dämmerung</source>
        <translation>Tonemapping zweimal: das Licht der Dämmerung</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Nacht</source>
        <translation>Tonemapping dreimal: das Licht der Nacht</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Tageslicht</source>
        <translation>Tonemapping einmal: Tageslicht</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung im Tonemapping</source>
        <translation>Wie oft das Tonemapping jedes Presets angewendet wird</translation>
    </message>
    <message>
        <source>tooltip SCA anzeigen an/aus</source>
        <translation>Das Luminanzbild der Farbraumanpassung zeigen</translation>
    </message>
    <message>
        <source>tooltip Struktur Glättung Slider</source>
        <translation>Wie weich die erkannten Strukturklassen ineinander übergehen</translation>
    </message>
    <message>
        <source>tooltip Struktur Slider</source>
        <translation>Wie stark das Post-Processing auf diese Strukturklasse wirkt</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Altstadt</source>
        <translation>Altstadt: Himmel, Holz und Stein, Beton und Wolken</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Blumen</source>
        <translation>Blumen: Himmel, Blüten und Grün</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Farbe</source>
        <translation>Das Bild nach Farbstärke aufteilen</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Full</source>
        <translation>Alle Strukturwerte auf 100 % setzen</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Helligkeit</source>
        <translation>Das Bild nach Helligkeit aufteilen</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Landschaft</source>
        <translation>Landschaft: Grün, blauer Himmel, Wolken und Nebel</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schneeberge</source>
        <translation>Schneeberge: Schnee und Wolken, blauer Himmel, Grün</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schärfe</source>
        <translation>Das Bild nach Schärfe aufteilen</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Strand</source>
        <translation>Strand: Sand, Wasser und Himmel, Wolken und Gischt</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wald</source>
        <translation>Wald: grünes Laub, Herbstlaub, Himmel</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wüste</source>
        <translation>Wüste: Sand und Steine, Grün, Himmel</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Zero</source>
        <translation>Alle Strukturwerte auf 0 % setzen</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ keiner</source>
        <translation>Kein Strukturtyp</translation>
    </message>
    <message>
        <source>tooltip Struktur anzeigen</source>
        <translation>Die erkannte Struktur zeigen (der Optimierer pausiert)</translation>
    </message>
    <message>
        <source>tooltip Struktur-Assistent</source>
        <translation>Die Teile einer Szene nach ihrer Struktur unterschiedlich behandeln</translation>
    </message>
    <message>
        <source>tooltip TM Detailschutz Slider</source>
        <translation>Das Tonemapping an starken Kanten zurückhalten</translation>
    </message>
    <message>
        <source>tooltip intelligenter Farbraum (SCA) Groupbox</source>
        <translation>Intelligente Farbraumanpassung: wie aus Farbe Helligkeit wird</translation>
    </message>
</context>
</TS>
